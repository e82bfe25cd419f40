"""One module per asset family; each has make(output, data_dir)."""
