"""Pieces every template maker uses: the file-local ids and the UI rectangle."""


class Ids:
    """Local ids for one file, handed out in order from 1."""

    def __init__(self):
        self.next = 1

    def __call__(self):
        value = self.next
        self.next += 1
        return value


def rect(ids, anchor_min=(0.5, 0.5), anchor_max=(0.5, 0.5), position=(0, 0), size=(100, 100), pivot=(0.5, 0.5)):
    return {"type": "RectTransform", "id": ids(), "fields": {
        "_anchorMin": list(anchor_min), "_anchorMax": list(anchor_max), "_pivot": list(pivot),
        "_anchoredPosition": list(position), "_sizeDelta": list(size)}}
