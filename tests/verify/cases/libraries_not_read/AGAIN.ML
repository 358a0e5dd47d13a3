library LOOP
