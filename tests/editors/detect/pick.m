function y = pick(x)
switch x
  case 1
    y = 2;
  otherwise
    y = 0;
end
