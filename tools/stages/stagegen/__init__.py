"""Strokelander's stage generator: figures authored as data, checked, written as TMX maps."""
