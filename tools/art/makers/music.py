"""Music loops from data/music.txt: a bright default track, its sleepy twin and the title music.
Every voice wraps around the loop's end, so the files loop without a seam."""
import os

from artlib import synth, textmaps

ROOTS = {"C": 0, "C#": 1, "Db": 1, "D": 2, "Eb": 3, "E": 4, "F": 5, "F#": 6, "G": 7, "Ab": 8,
         "A": 9, "Bb": 10, "B": 11}


def chord_notes(name, octave):
    minor = name.endswith("m")
    root = ROOTS[name[:-1] if minor else name]
    base = 12 * (octave + 1) + root
    return [base, base + (3 if minor else 4), base + 7]


def midi_freq(m):
    return 440.0 * 2 ** ((m - 69) / 12.0)


def render(track):
    tempo = float(track.get("tempo"))
    beat = 60.0 / tempo
    chords = track.get("chords").split()
    style = track.get("style")
    total = int(round(len(chords) * 4 * beat * synth.RATE))
    buf = [0.0] * total
    s = lambda t: int(round(t * synth.RATE)) % total  # noqa: E731
    bright = style in ("bright", "title")
    # melody
    t = 0.0
    for item in track.get("melody").split():
        note, length = item.split(":")
        length = float(length)
        if note != "r":
            f = synth.note_freq(note)
            if style == "sleepy":
                synth.tone(buf, s(t), length * beat * 1.6, f / 2, None, "sine", 0.26, attack=0.03,
                           decay=0.5, vibrato=0.004, vib_rate=4, wrap=True)
                synth.tone(buf, s(t), length * beat, f, None, "tri", 0.06, attack=0.02, decay=0.3, wrap=True)
            else:
                synth.tone(buf, s(t), length * beat * 0.9, f, None, "pulse", 0.14, attack=0.005,
                           decay=0.6, vibrato=0.006, wrap=True)
        t += length * beat
    for bar, name in enumerate(chords):
        start = bar * 4 * beat
        tones = chord_notes(name, 4)
        root = chord_notes(name, 2)[0]
        if bright:
            for k in range(8):  # eighth-note arpeggio
                m = tones[[0, 1, 2, 1, 0, 2, 1, 2][k]]
                synth.tone(buf, s(start + k * beat / 2), beat * 0.4, midi_freq(m), None, "pulse12", 0.05,
                           decay=0.12, wrap=True)
            for k, off in enumerate([0, 7, 12, 7]):  # walking bass
                synth.tone(buf, s(start + k * beat), beat * 0.85, midi_freq(root + off), None, "tri", 0.3,
                           decay=0.4, wrap=True)
            for k in range(4):  # drums: kick on 1 and 3, snare on 2 and 4, hats on the off-beats
                bt = start + k * beat
                if k % 2 == 0:
                    synth.tone(buf, s(bt), 0.12, 140, 45, "sine", 0.45, attack=0.001, decay=0.05, wrap=True)
                else:
                    synth.noise(buf, s(bt), 0.12, 0.16, 0.6, 0.3, decay=0.04, seed=bar * 8 + k, wrap=True)
                synth.noise(buf, s(bt + beat / 2), 0.04, 0.05, 0.95, decay=0.012, seed=100 + bar * 8 + k,
                            wrap=True)
            if style == "title":
                synth.tone(buf, s(start), beat * 4, midi_freq(tones[1] + 12), None, "tri", 0.04,
                           attack=0.2, decay=1.5, wrap=True)
        else:
            for m in tones:  # soft pad chord held for the bar
                synth.tone(buf, s(start), beat * 4, midi_freq(m - 12), None, "tri", 0.05, attack=0.4,
                           decay=2.5, wrap=True)
            synth.tone(buf, s(start), beat * 3.5, midi_freq(root), None, "sine", 0.22, attack=0.05,
                       decay=1.5, wrap=True)
            for k in range(4):  # music-box ticks on the beats
                synth.tone(buf, s(start + k * beat), 0.3, midi_freq(tones[k % 3] + 12), None, "sine",
                           0.04, attack=0.002, decay=0.1, wrap=True)
    return synth.to_wav(buf, peak=0.75)


def parts(data_dir):
    return [t.name for t in textmaps.load(os.path.join(data_dir, "music.txt"))]


def make(output, data_dir, part=None):
    tracks = textmaps.load(os.path.join(data_dir, "music.txt"))
    index = {}
    for track in tracks:
        if part is None or part == track.name:
            output.write_bytes("Audio/Music/%s.wav" % track.name, render(track))
        index[track.name] = {"path": "Audio/Music/" + track.name, "loop": True,
                             "variant_of": track.get("variant_of")}
    if part is None or part == tracks[0].name:
        output.write_json("Audio/Music/music_index.json", {"tracks": index})
