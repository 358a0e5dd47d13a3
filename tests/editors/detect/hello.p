program hello;
begin
  writeln('hi');
end.
