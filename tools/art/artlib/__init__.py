"""Small standard-library helpers shared by the art, sound and model generators."""
