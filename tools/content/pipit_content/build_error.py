"""The one error the content build raises for bad input: its message names the file and the item."""


class BuildError(Exception):
    pass
