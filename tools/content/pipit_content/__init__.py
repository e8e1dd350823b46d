"""The content build: turns the catalog into voices, songs, sound effects, fonts, bank prefabs and the manifest."""
