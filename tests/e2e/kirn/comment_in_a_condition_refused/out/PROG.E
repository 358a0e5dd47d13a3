ERR# 1 COMMENT IN A CONDITION PROC <> AT 1
 1 when x > 3 ' too many
 2 PRINT 1
 3 endw
 4 switch k
ERR# 2 COMMENT IN A CONDITION PROC <> AT 4
 5 case 1 ' one
 6 endc
 7 when "'" = a$
 8 PRINT 2
 9 endw
