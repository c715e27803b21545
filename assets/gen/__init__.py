"""Modules of the asset pack generator; each one adds a group of assets to a Pack."""
