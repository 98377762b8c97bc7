#!/usr/bin/env python3
# Writes the sprite table's pictures made of several shapes (the characters, pets, mascot, balloons, cake,
# gift, the player's picture and the piece-coloured creatures) into resources/sprite_table.json, one entry a
# line as the table keeps them. Run it again after changing a look here; the other entries stay as they are.
import json, re, sys
import os
path = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'resources', 'sprite_table.json')
lines = open(path, encoding='utf-8').read().split('\n')

def P(shape, fill, box, **kw):
    d = {"shape": shape, "fill": fill}
    for k, v in kw.items(): d[k] = v
    d["box"] = box
    return d

CLEAR = "#00000000"
def eyes(y0, y1, x0=0.30, x1=0.42, gap=None, white=True, pupil="#263238"):
    # two eyes mirrored about the middle; white eyes get pupils and a glint
    out = []
    for a, b in ((x0, x1), (1 - x1, 1 - x0)):
        if white:
            out.append(P("circle", "#ffffff", [a, y0, b, y1], outline="#263238", outlineWidth=0.1))
            w = (b - a) * 0.55; h = (y1 - y0) * 0.55
            cx = (a + b) / 2; cy = (y0 + y1) / 2 - (y1 - y0) * 0.08
            out.append(P("circle", pupil, [round(cx - w/2, 3), round(cy - h/2, 3), round(cx + w/2, 3), round(cy + h/2, 3)]))
        else:
            out.append(P("circle", pupil, [a, y0, b, y1]))
            gw = (b - a) * 0.35
            out.append(P("circle", "#ffffff", [round(a + gw*0.6, 3), round(y1 - gw*1.6, 3), round(a + gw*1.6, 3), round(y1 - gw*0.6, 3)]))
    return out

def smile(x0, y0, x1, y1, colour="#263238", cover="#ffe0bd", frown=False):
    # a crescent: a dark circle with the face's colour over its top (under it for a frown)
    h = y1 - y0
    lift = -0.45 * h if frown else 0.45 * h
    return [P("circle", colour, [x0, y0, x1, y1]),
            P("circle", cover, [round(x0 - 0.02, 3), round(y0 + lift, 3), round(x1 + 0.02, 3), round(y1 + lift, 3)])]

def girl(hair, skin="#ffe0bd", bow="#ec407a", sad=False):
    parts = [
        P("circle", hair, [0.0, 0.30, 0.26, 0.58]),
        P("circle", hair, [0.74, 0.30, 1.0, 0.58]),
        P("circle", skin, [0.16, 0.04, 0.84, 0.74], outline="#8d5524", outlineWidth=0.03),
        P("bar", hair, [0.18, 0.60, 0.82, 0.80]),
    ] + eyes(0.36, 0.50, 0.30, 0.41, white=False) + [
        P("circle", "#f48fb199", [0.22, 0.24, 0.33, 0.33]),
        P("circle", "#f48fb199", [0.67, 0.24, 0.78, 0.33]),
    ]
    if sad:
        parts += smile(0.42, 0.14, 0.58, 0.26, "#6d4c41", skin, frown=True) + [P("drop", "#64b5f6", [0.30, 0.22, 0.37, 0.33])]
    else:
        parts += smile(0.40, 0.12, 0.60, 0.30, "#c62828", skin)
    parts += [P("heart", bow, [0.62, 0.74, 0.90, 0.96], outline="#880e4f", outlineWidth=0.08)]
    return {"shape": "circle", "fill": hair, "outline": "#3e2723", "outlineWidth": 0.03, "size": 0.92, "parts": parts}

def boy(hair, cap, skin="#ffe0bd"):
    parts = [
        P("circle", skin, [0.14, 0.04, 0.86, 0.76], outline="#8d5524", outlineWidth=0.03),
        P("bar", hair, [0.16, 0.58, 0.84, 0.74]),
        P("rounded_square", cap, [0.14, 0.68, 0.86, 0.92], corner=0.45, outline="#0d47a1", outlineWidth=0.06),
        P("bar", cap, [0.46, 0.66, 0.98, 0.74]),
    ] + eyes(0.36, 0.50, 0.30, 0.41, white=False) + smile(0.40, 0.12, 0.60, 0.30, "#c62828", skin)
    return {"shape": "square", "fill": CLEAR, "parts": parts}

def cat(fur, inner="#f48fb1", eye="#2e7d32"):
    parts = [
        P("drop", fur, [0.10, 0.50, 0.42, 0.98], rotation=18),
        P("drop", fur, [0.58, 0.50, 0.90, 0.98], rotation=-18),
        P("drop", inner, [0.18, 0.60, 0.36, 0.88], rotation=18),
        P("drop", inner, [0.64, 0.60, 0.82, 0.88], rotation=-18),
        P("circle", fur, [0.08, 0.04, 0.92, 0.80], outline="#8d6e63", outlineWidth=0.04),
    ] + eyes(0.36, 0.52, 0.27, 0.40, white=False, pupil=eye) + [
        P("diamond", inner, [0.44, 0.27, 0.56, 0.35]),
        P("bar", "#5d4037", [0.02, 0.27, 0.32, 0.29]),
        P("bar", "#5d4037", [0.68, 0.27, 0.98, 0.29]),
        P("bar", "#5d4037", [0.04, 0.21, 0.32, 0.23]),
        P("bar", "#5d4037", [0.68, 0.21, 0.96, 0.23]),
    ]
    return {"shape": "square", "fill": CLEAR, "parts": parts}

def dog(fur, ear="#6d4c41"):
    parts = [
        P("circle", fur, [0.12, 0.04, 0.88, 0.84], outline="#455a64", outlineWidth=0.04),
        P("drop", ear, [0.00, 0.30, 0.26, 0.84], rotation=200),
        P("drop", ear, [0.74, 0.30, 1.00, 0.84], rotation=160),
        P("circle", "#eceff1", [0.30, 0.10, 0.70, 0.42]),
    ] + eyes(0.46, 0.60, 0.31, 0.43, white=False) + [
        P("circle", "#263238", [0.42, 0.30, 0.58, 0.42]),
        P("drop", "#ef5350", [0.45, 0.08, 0.55, 0.22], rotation=180),
    ]
    return {"shape": "square", "fill": CLEAR, "parts": parts}

def monster(body, edge):
    parts = [
        P("drop", body, [0.20, 0.70, 0.36, 0.98], rotation=15, outline=edge, outlineWidth=0.1),
        P("drop", body, [0.64, 0.70, 0.80, 0.98], rotation=-15, outline=edge, outlineWidth=0.1),
        P("circle", body, [0.06, 0.02, 0.94, 0.86], outline=edge, outlineWidth=0.04),
    ] + eyes(0.44, 0.68, 0.24, 0.46) + [
    ] + smile(0.32, 0.12, 0.68, 0.40, "#311b92", body) + [
        P("square", "#ffffff", [0.46, 0.22, 0.54, 0.28]),
    ]
    return {"shape": "square", "fill": CLEAR, "parts": parts}

def teddy_balloon(colour, edge):
    parts = [
        P("bar", "#5d4037", [0.49, 0.00, 0.51, 0.30]),
        P("diamond", edge, [0.45, 0.25, 0.55, 0.33]),
        P("circle", colour, [0.14, 0.78, 0.36, 0.98], outline=edge, outlineWidth=0.1),
        P("circle", colour, [0.64, 0.78, 0.86, 0.98], outline=edge, outlineWidth=0.1),
        P("circle", colour, [0.12, 0.30, 0.88, 0.94], outline=edge, outlineWidth=0.04),
        P("circle", "#ffffff55", [0.24, 0.72, 0.36, 0.84]),
        P("circle", "#fff3e0", [0.36, 0.38, 0.64, 0.58]),
        P("circle", "#3e2723", [0.45, 0.50, 0.55, 0.56]),
        P("circle", "#3e2723", [0.33, 0.64, 0.41, 0.72]),
        P("circle", "#3e2723", [0.59, 0.64, 0.67, 0.72]),
    ]
    return {"shape": "square", "fill": CLEAR, "parts": parts}

def creature(base):
    # a piece-coloured creature: the old shape with eyes and a smile instead of a printed face
    d = {k: v for k, v in base.items() if k not in ("label", "labelColor")}
    d["parts"] = eyes(0.46, 0.64, 0.27, 0.45) + smile(0.38, 0.22, 0.62, 0.40, "#263238", base["fill"])
    return d

def cake():
    return {"shape": "square", "fill": CLEAR, "parts": [
        P("bar", "#cfd8dc", [0.04, 0.02, 0.96, 0.12], outline="#78909c", outlineWidth=0.2),
        P("rounded_square", "#f8bbd0", [0.12, 0.08, 0.88, 0.56], corner=0.12, outline="#ad1457", outlineWidth=0.05),
        P("bar", "#8d6e63", [0.12, 0.26, 0.88, 0.32]),
        P("bar", "#fffde7", [0.08, 0.48, 0.92, 0.62], outline="#ad1457", outlineWidth=0.1),
        P("bar", "#fff59d", [0.47, 0.62, 0.53, 0.84]),
        P("drop", "#ff9800", [0.44, 0.84, 0.56, 0.98]),
    ]}

def gift(box, lid, ribbon):
    return {"shape": "square", "fill": CLEAR, "parts": [
        P("square", box, [0.10, 0.02, 0.90, 0.64], outline="#880e4f", outlineWidth=0.04),
        P("rounded_square", lid, [0.03, 0.58, 0.97, 0.78], corner=0.15, outline="#880e4f", outlineWidth=0.06),
        P("square", ribbon, [0.44, 0.02, 0.56, 0.78]),
        P("drop", ribbon, [0.16, 0.74, 0.50, 0.98], rotation=50, outline="#a06b00", outlineWidth=0.08),
        P("drop", ribbon, [0.50, 0.74, 0.84, 0.98], rotation=-50, outline="#a06b00", outlineWidth=0.08),
        P("circle", ribbon, [0.42, 0.74, 0.58, 0.86]),
    ]}

def person():
    return {"shape": "circle", "fill": "#90a4ae", "outline": "#37474f", "outlineWidth": 0.06, "parts": [
        P("circle", "#eceff1", [0.34, 0.46, 0.66, 0.78]),
        P("drop", "#eceff1", [0.20, 0.10, 0.80, 0.48], rotation=0),
    ]}

styles = {
    "ingame_char": girl("#6d3b1f"),
    "map_girl": girl("#6d3b1f"),
    "splash_char": girl("#8d4e2a", bow="#ab47bc"),
    "result_char_sad": girl("#6d3b1f", bow="#90caf9", sad=True),
    "menu_boy": boy("#4e342e", "#1e88e5"),
    "map_char": boy("#4e342e", "#fb8c00"),
    "pet_0": cat("#ffb74d"),
    "pet_1": dog("#cfd8dc"),
    "mascot": monster("#9575cd", "#311b92"),
    "balloon_teddy": teddy_balloon("#ef5350", "#b71c1c"),
    "balloon_teddy_first": teddy_balloon("#ffa726", "#e65100"),
    "result_cake": cake(),
    "gift": gift("#ec407a", "#f06292", "#ffd54f"),
    "dummy_user": person(),
}

out = []
seen = set()
for line in lines:
    m = re.match(r'(\s*)"([^"]+)": (\{.*\})(,?)$', line)
    if m:
        name = m.group(2)
        indent, comma = m.group(1), m.group(4)
        if re.match(r'(char|climbing)_[0-3]$|goal_char_[0-5]$', name):
            styles[name] = creature(json.loads(m.group(3)))
        if name in styles:
            seen.add(name)
            line = '%s"%s": %s%s' % (indent, name, json.dumps(styles[name], ensure_ascii=False), comma)
    out.append(line)
# new names go in before the table's last entry
missing = [n for n in styles if n not in seen]
text = '\n'.join(out)
if missing:
    add = ''.join('    "%s": %s,\n' % (n, json.dumps(styles[n], ensure_ascii=False)) for n in missing)
    text = text.replace('    "coin": {', add + '    "coin": {', 1)
open(path, 'w', encoding='utf-8').write(text)
json.loads(text)
print("sprite table written; new entries:", missing)
