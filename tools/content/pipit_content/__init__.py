# SPDX-License-Identifier: GPL-3.0-or-later
"""The content build: turns the catalog into voices, songs, sound effects, fonts, bank prefabs and the manifest."""
