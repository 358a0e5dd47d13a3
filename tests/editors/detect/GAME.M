$greet
