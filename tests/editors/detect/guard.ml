let sign n =
  match n with
  | n
    when n > 0 -> 1
  | _ -> 0
