# SPDX-License-Identifier: GPL-3.0-or-later
"""The one error the content build raises for bad input: its message names the file and the item."""


class BuildError(Exception):
    pass
