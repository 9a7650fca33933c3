# Building blocks of the game's interface templates: objects with rect transforms, images, texts,
# buttons in the house look (a darker lip under a brighter face, white label and icon), cards and
# pills, all in the palette of content/tools/gen_pictures/README.md. Used by gen_screens.py and gen_debug_menu.py.

POLICE_BLUE = "#1E5EFFFF"
POLICE_BLUE_LIP = "#1546C4FF"
POLICE_NAVY = "#14307AFF"
NAVY_DEEP = "#0E2259FF"
SIREN_RED = "#FF3B30FF"
WARNING_YELLOW = "#FFC400FF"
GOOD_GREEN = "#2ECC71FF"
GOOD_GREEN_LIP = "#22A059FF"
MEDIUM_AMBER = "#FF9500FF"
MEDIUM_AMBER_LIP = "#CC7600FF"
BAD_RED = "#E53935FF"
BAD_RED_LIP = "#B3261EFF"
INK = "#1C1C28FF"
PAPER = "#FFFFFFFF"
SKY = "#5AC8FAFF"
GOLD = "#FFB300FF"
SHADE = "#C9CFDBFF"
MUTED = "#6B7280FF"
CARD = "#FFFFFFFF"  # opaque: cards sit over the 3-D scene, which would show through
GOOD_TINT = "#E3F8ECFF"
BAD_TINT = "#FDE4E3FF"
MEDIUM_TINT = "#FFF0DBFF"


class Ids:
    """Local ids of one file: objects and components share the numbering."""

    def __init__(self):
        self.next = 1

    def new(self):
        value = self.next
        self.next += 1
        return value


def ref(value):
    return {"ref": value}


def rect(anchor_min=(0.5, 0.5), anchor_max=None, pivot=(0.5, 0.5), pos=(0, 0), size=(100, 100)):
    anchor_max = anchor_min if anchor_max is None else anchor_max
    return {"type": "engine::RectTransform", "fields": {
        "m_anchorMin": list(anchor_min), "m_anchorMax": list(anchor_max), "m_pivot": list(pivot),
        "m_anchoredPosition": list(pos), "m_sizeDelta": list(size)}}


def fill_parent(inset=0):
    return rect((0, 0), (1, 1), (0.5, 0.5), (0, 0), (-2 * inset, -2 * inset))


def image(color=PAPER, sprite=None, radius=0, raycast=False, cid=None, **extra):
    fields = {"m_color": color, "m_raycastTarget": raycast}
    if sprite:
        fields["m_sprite"] = sprite
    if radius:
        fields["m_cornerRadius"] = radius
    fields.update(extra)
    comp = {"type": "engine::Image", "fields": fields}
    if cid is not None:
        comp["id"] = cid
    return comp


def text(value, size=48, color=INK, align="MiddleCenter", cid=None, **extra):
    fields = {"m_text": value, "m_fontSize": size, "m_color": color, "m_alignment": align, "m_raycastTarget": False}
    fields.update(extra)
    comp = {"type": "engine::Text", "fields": fields}
    if cid is not None:
        comp["id"] = cid
    return comp


def heading(value, size=64, color=PAPER, align="MiddleCenter", outline=None, cid=None, **extra):
    """A heading or big button label in the display face; `outline` (a colour) draws a rim around the letters,
    for white text over a coloured or photographic background."""
    fields = {"m_font": "Display"}
    if outline:
        fields.update({"m_outlineColor": outline, "m_outlineWidth": 0.07})
    fields.update(extra)
    return text(value, size, color, align, cid, **fields)


def comp(type_name, fields=None, cid=None):
    c = {"type": type_name}
    if fields:
        c["fields"] = fields
    if cid is not None:
        c["id"] = cid
    return c


def obj(name, components, children=None, active=True, oid=None):
    o = {"name": name, "components": components}
    if oid is not None:
        o["id"] = oid
    if not active:
        o["active"] = False
    if children:
        o["children"] = children
    return o


def canvas_group(ids, alpha=1.0, interactable=True, blocks=True):
    """A canvas group and its controller; returns (components, controller id)."""
    group = ids.new()
    controller = ids.new()
    return [comp("engine::CanvasGroup", {"m_alpha": alpha, "m_interactable": interactable,
                                          "m_blocksRaycasts": blocks}, group),
            comp("CanvasGroupController", {"m_canvasGroup": ref(group)}, controller)], controller


def button(ids, name, label, icon, face, lip, target, method, rect_comp, radius=70, label_size=54,
           icon_size=88, extra_components=None, label_id=None, oid=None, icon_left=True):
    """The house button: a lip, a face 14 units shorter raised by 7, an icon and a display-face label."""
    face_id = ids.new()
    children = []
    if icon:
        icon_rect = (rect((0, 0.5), (0, 0.5), (0.5, 0.5), (40 + icon_size / 2, 0), (icon_size, icon_size))
                     if icon_left and label else rect(size=(icon_size, icon_size)))
        children.append(obj("Icon", [icon_rect, image(PAPER, "Sprites/Icons/" + icon)]))
    if label:
        inset = 40 + icon_size if (icon and icon_left) else 0
        children.append(obj("Label", [rect((0, 0), (1, 1), (0.5, 0.5), (inset / 2, 0), (-inset - 40, 0)),
                                      heading(label, label_size, PAPER, "MiddleCenter", lip, label_id)]))
    face_obj = obj("Face", [rect((0, 0), (1, 1), (0.5, 0.5), (0, 7), (0, -14)),
                            image(face, radius=radius, cid=face_id)], children)
    components = [rect_comp, image(lip, radius=radius, raycast=True),
                  comp("engine::Button", {"m_targetGraphic": ref(face_id),
                                          "m_onClick": [{"target": ref(target), "method": method}]})]
    components += extra_components or []
    return obj(name, components, [face_obj], oid=oid)


def round_tool_button(ids, name, label, icon, face, lip, target, method, pos, group_components, oid):
    """A round tool button (disc with icon) with its label below, inside a fade-and-lock group."""
    face_id = ids.new()
    disc = obj("Disc", [rect((0.5, 1), (0.5, 1), (0.5, 1), (0, 0), (250, 250)),
                        image(lip, radius=125, raycast=True),
                        comp("engine::Button", {"m_targetGraphic": ref(face_id),
                                                "m_onClick": [{"target": ref(target), "method": method}]})],
               [obj("Face", [rect((0, 0), (1, 1), (0.5, 0.5), (0, 8), (0, -16)),
                             image(face, radius=117, cid=face_id, m_outlineWidth=6, m_outlineColor="#FFFFFF66")],
                    [obj("Icon", [rect(size=(150, 150)), image(PAPER, "Sprites/Icons/" + icon)])])])
    caption = obj("Caption", [rect((0.5, 0), (0.5, 0), (0.5, 0), (0, 0), (300, 70)),
                              image("#1C1C28B3", radius=35)],
                  [obj("Text", [fill_parent(), text("<b>" + label + "</b>", 38, PAPER)])])
    return obj(name, [rect((0.5, 0), (0.5, 0), (0.5, 0), pos, (300, 340))] + group_components, [disc, caption],
               oid=oid)


def pill(name, value, color, text_color=PAPER, rect_comp=None, size=40, cid=None, active=True, oid=None):
    return obj(name, [rect_comp or rect(size=(300, 80)), image(color, radius=40)],
               [obj("Text", [fill_parent(), text("<b>" + value + "</b>", size, text_color, cid=cid)])],
               active=active, oid=oid)


def write_template(resources, path, data):
    """Writes one record as content/resources/<path>.json, the way every generator lays them out."""
    import json
    import os

    full = os.path.join(resources, path + ".json")
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w") as f:
        json.dump(data, f, indent=1)
        f.write("\n")
# Animation content: clips, tracks, controllers and the animator pair a template carries.

def clip(length, tracks=(), events=(), loop=False):
    body = {"length": length, "tracks": list(tracks)}
    if events:
        body["events"] = [{"t": t, "function": f} for t, f in events]
    if loop:
        body["loop"] = True
    return {"animationClip": body}


def track(prop, keys, path=None, interpolation="easeInOut"):
    t = {"property": prop, "interpolation": interpolation, "keys": [{"t": k, "v": v} for k, v in keys]}
    if path:
        t["path"] = path
    return t


def controller(states, default):
    return {"animatorController": {"layers": [{"name": "Base Layer", "default": default, "states": states}]}}


def animator(controller_path, ui_states, ids, unscaled=True):
    """An Animator and the UIAnimator that plays it; returns (components, UIAnimator id)."""
    ui_id = ids.new()
    fields = {"m_controller": controller_path}
    if unscaled:
        fields["m_updateMode"] = "UnscaledTime"
    return [comp("engine::Animator", fields),
            comp("ZBCore::UI::UIAnimator", {"m_animStates": [{"animationName": s} for s in ui_states]}, ui_id)], ui_id
