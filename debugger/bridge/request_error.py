"""The error a request is answered with."""


class RequestError(Exception):
    """A request that cannot be done; its text is the answer's error."""
