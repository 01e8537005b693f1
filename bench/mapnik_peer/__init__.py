"""Renders a Tarvelin data folder with Mapnik, for bench/compare_mapnik.py."""
