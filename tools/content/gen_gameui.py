"""Writes the game screen's scene (Scenes/GameUI.scene): the dialog panel root with its speech,
narration, title, choice and card panels, the person display and the in-game popups, on a portrait stage of 540 x 960 that
fits any window with the scene's background filling the sides. Usage: gen_gameui.py CONTENT_DIR"""
import json
import os
import sys

import palette as P

W, H = 540, 960
MARGIN = 24
BUBBLE = (380, 250)   # the designed bubble; the wide mode stretches it to 490
NARRATION = (400, 220)
FIGURE = (256, 512)   # the persons' layer pictures
FIGURE_SCALE = 1.3
LAYERS = ["body", "clothes", "hair", "face", "emotion"]  # drawing order, back to front
# The "tap to continue" chevron breathes while the line waits.
PULSE_GROUP = {"type": "CanvasGroup", "fields": {}}
PULSE = {"type": "Animator", "fields": {"controllerPath": "Animations/Pulse"}}
DEFAULT_BACKGROUND = "Art/backgrounds/rooftop"  # + ".png" on the stage, + "_wide.png" beside it


class Scene:
    """Objects by unique path; references are resolved by path when the file is written."""

    def __init__(self):
        self.objects, self.by_path = [], {}

    def add(self, path, comps=(), active=True, tag=None, scale=None):
        o = {"id": len(self.objects) + 1, "name": path.rsplit("/", 1)[-1], "active": active,
             "components": list(comps), "children": []}
        if tag:
            o["tag"] = tag
        if scale:
            o["transform"] = {"scale": [scale[0], scale[1], 1]}
        if "/" in path:
            self.by_path[path.rsplit("/", 1)[0]]["children"].append(o["id"])
        self.objects.append(o)
        self.by_path[path] = o
        return path

    def resolve(self, node):
        if isinstance(node, dict):
            if "ref" in node and isinstance(node["ref"], str):
                return dict(node, ref=self.by_path[node["ref"]]["id"])
            return {k: self.resolve(v) for k, v in node.items()}
        if isinstance(node, list):
            return [self.resolve(v) for v in node]
        return node

    def doc(self):
        return {"objects": self.resolve(self.objects)}


def ref(path, component):
    return {"ref": path, "component": component}


def rect(amin=(0.5, 0.5), amax=None, pos=(0, 0), size=(100, 100), pivot=(0.5, 0.5)):
    return {"type": "RectTransform", "fields": {"anchorMin": list(amin), "anchorMax": list(amax or amin),
                                                "anchoredPosition": list(pos), "sizeDelta": list(size),
                                                "pivot": list(pivot)}}


def stretch(inset=(0, 0, 0, 0)):
    left, bottom, right, top = inset
    return rect((0, 0), (1, 1), ((left - right) / 2, (bottom - top) / 2), (-(left + right), -(bottom + top)))


def image(color="#ffffff", alpha=1.0, sprite=None, touch=False):
    f = {"color": P.color(color, alpha), "raycastTarget": touch}
    if sprite:
        f["sprite"] = sprite
    return {"type": "Image", "fields": f}


def text(value, size, color, bold=False, align=4, alpha=1.0, follows=False):
    """follows: the player's text size scales it (the texts a player reads)."""
    fields = {"text": value, "fontSize": size, "color": P.color(color, alpha), "bold": bold, "alignment": align,
              "wrap": True}
    if follows:
        fields["followsTextSize"] = True
    return {"type": "Text", "fields": fields}


def fit(text_path=None, horizontal=False):
    """Grows the element to show the text at text_path (else its first text) whole at the player's text size."""
    fields = {"horizontal": horizontal}
    if text_path:
        fields["text"] = ref(text_path, "Text")
    return {"type": "TextFit", "fields": fields}


def animated(path):
    return [{"type": "CanvasGroup", "fields": {"alpha": 0}},
            {"type": "Animator", "fields": {"keepAnimatorStateOnDisable": True, "controllerPath": "Animations/Panel"}},
            {"type": "AnimatorUIPanel", "fields": {"_anim": ref(path, "Animator")}}]


def continue_button(s, parent):
    # Last child: above everything of its panel, invisible, the whole stage is the touch target.
    return s.add(parent + "/Continue", [stretch(), image("#000000", 0.0, touch=True),
                                        {"type": "Button", "fields": {}}])


def bubble(s, path, side, plate_color, body_sprite, active=False):
    """A speech bubble at the bottom, pinned to the speaker's side; it widens away from it."""
    left = side == "left"
    s.add(path, [rect((0 if left else 1, 0), pos=(MARGIN if left else -MARGIN, MARGIN), size=BUBBLE,
                      pivot=(0 if left else 1, 0)), fit(path + "/Message")] + animated(path) +
          [{"type": "DialogBubbleUIController", "fields": {
              "_panel": ref(path, "AnimatorUIPanel"), "_message": ref(path + "/Message", "Text"),
              "_caption": ref(path + "/NamePlate/Caption", "Text"), "_bubbleRXF": ref(path, "RectTransform")}}],
          active=active)
    s.add(path + "/Body", [stretch(), image(sprite=body_sprite)])
    # On the top edge, past the name plate, leaning towards the speaker.
    s.add(path + "/Tail", [rect((0.62 if left else 0.38, 1), pos=(0, -6), size=(44, 28), pivot=(0.5, 0)),
                           image(sprite="Art/ui/bubble_tail_%s.png" % side)])
    s.add(path + "/Message", [stretch((28, 34, 28, 40)), text("", 26, P.INK, align=0, follows=True)])
    s.add(path + "/NamePlate", [rect((0 if left else 1, 1), pos=(22 if left else -22, -20), size=(190, 44),
                                     pivot=(0 if left else 1, 0)),
                                image(plate_color, sprite="Art/ui/name_plate.png"),
                                fit(path + "/NamePlate/Caption", horizontal=True)])
    s.add(path + "/NamePlate/Caption", [stretch((10, 0, 10, 0)), text("", 22, "#ffffff", bold=True, follows=True)])
    s.add(path + "/Chevron", [rect((1, 0), pos=(-22, 14), size=(28, 22), pivot=(1, 0)),
                              image(plate_color, sprite="Art/ui/chevron.png"), PULSE_GROUP, PULSE])


def dialog_panel(s, path, side, plate_color):
    s.add(path, [stretch(), {"type": "InkDialogPanel", "fields": {
        "_dialogNormal": ref(path + "/Bubble", "DialogBubbleUIController"),
        "_dialogBust": ref(path + "/BustBubble", "DialogBubbleUIController"),
        "_buttonContinue": ref(path + "/Continue", "Button")}}])
    bubble(s, path + "/Bubble", side, plate_color, "Art/ui/bubble.png")
    bubble(s, path + "/BustBubble", side, P.PHONE, "Art/ui/bubble_phone.png")
    continue_button(s, path)


def person_panel(s, path, x, enter):
    slot = path + "Slot"
    s.add(slot, [rect((x, 0.12), size=(0, 0)), {"type": "PersonScreenSlot", "fields": {}}],
          scale=(FIGURE_SCALE, FIGURE_SCALE))
    panel = slot + "/" + path.rsplit("/", 1)[-1]
    s.add(panel, [rect(size=FIGURE, pivot=(0.5, 0)), {"type": "PersonPanel", "fields": {
        "_mask": ref(panel + "/Mask", "RectMask"), "_bustRxf": ref(panel + "/BustFrame", "RectTransform"),
        "_iconCall": ref(panel + "/BustFrame/IconCall", "Image"),
        "_iconChat": ref(panel + "/BustFrame/IconChat", "Image"), "_bustBottomOffset": 200}},
        {"type": "CanvasGroup", "fields": {}},
        {"type": "Animator", "fields": {"controllerPath": "Animations/PersonEnter" + enter}}], active=False)
    # The frame goes behind the figure, which leans out of it a little; its backdrop fills the ring.
    s.add(panel + "/BustFrame", [rect((0.5, 0), size=(236, 236), pivot=(0.5, 0)),
                                 image(sprite="Art/ui/bust_frame.png")], active=False)
    s.add(panel + "/BustFrame/Backdrop", [stretch((9, 9, 9, 9)), image(sprite="Art/ui/bust_backdrop.png")])
    for icon in ("Call", "Chat"):
        s.add(panel + "/BustFrame/Icon" + icon, [rect((1, 1), pos=(10, 10), size=(56, 56), pivot=(1, 1)),
                                                 image(sprite="Art/ui/icon_%s.png" % icon.lower())], active=False)
    s.add(panel + "/Mask", [stretch(), {"type": "RectMask", "fields": {}}])
    for layer in LAYERS:
        # Hidden until drawn: an image without its sprite is a plain white rectangle.
        s.add(panel + "/Mask/" + layer, [rect((0.5, 0), size=FIGURE, pivot=(0.5, 0)), image()],
              tag="PersonImageLayer", active=False)
    return panel


def title_panel(s, path, band_y, band_h, size, active=False):
    s.add(path, [stretch()] + animated(path)[:2] + [{"type": "InkTitlePanel", "fields": {
        "_anim": ref(path, "Animator"), "_text": ref(path + "/Band/Text", "Text")}}], active=active)
    s.add(path + "/Band", [rect((0, band_y), (1, band_y), size=(0, band_h)), image(P.NIGHT, 0.72)])
    s.add(path + "/Band/Accent", [rect((0.5, 0), size=(220, 4), pivot=(0.5, 0)), image(P.NEON_MAGENTA)])
    s.add(path + "/Band/Text", [stretch((24, 8, 24, 8)), text("", size, "#ffffff", bold=True)])


CHOICE_BUTTON = (432, 72)   # 80% of the stage's width
CHOICE_GAP = 16
GOLD = "#ffc94a"


def timer_bar(s, path, y):
    """Full width above the buttons: the lit bar drains from right to left as the spent part grows."""
    s.add(path, [rect((0, y), (1, y), size=(-2 * MARGIN, 18)), image(sprite="Art/ui/timer_track.png"),
                 {"type": "TimerUIPanel", "fields": {"_fillAreaXF": ref(path + "/Spent", "RectTransform")}}],
          active=False)
    s.add(path + "/Spent", [rect((1, 0), (1, 1), size=(W - 2 * MARGIN, 0), pivot=(1, 0.5)),
                            image(sprite="Art/ui/timer_spent.png")])


def choice_panel(s, path, list_y, light, prem, accent):
    """Stacked option buttons in the middle of the stage; the prototype is the list's inactive first child."""
    s.add(path, [stretch(), {"type": "InkChoicePanel", "fields": {
        "_choicePrototype": ref(path + "/List/Prototype", "DialogChoiceItem"),
        "_listContainer": ref(path + "/List", "VerticalLayoutGroup"),
        "_timerPanel": ref(path + "/Timer", "TimerUIPanel"), "_choiceShowDelay": 0.15}}], active=False)
    s.add(path + "/Dim", [stretch(), image(P.NIGHT, 0.35)])
    lst = path + "/List"
    s.add(lst, [rect((0.5, list_y), size=(CHOICE_BUTTON[0], 4 * CHOICE_BUTTON[1] + 3 * CHOICE_GAP)),
                {"type": "VerticalLayoutGroup", "fields": {"spacing": CHOICE_GAP, "childAlignment": 4}}])
    item = lst + "/Prototype"
    s.add(item, [rect(size=CHOICE_BUTTON), image(sprite="Art/ui/choice_button.png", touch=True), fit(),
                 {"type": "Button", "fields": {}}, {"type": "CanvasGroup", "fields": {"alpha": 0}},
                 {"type": "Animator", "fields": {"keepAnimatorStateOnDisable": True,
                                                 "controllerPath": "Animations/Panel"}},
                 {"type": "DialogChoiceItem", "fields": {
                     "_anim": ref(item, "Animator"), "_text": ref(item + "/Text", "Text"),
                     "_button": ref(item, "Button"), "_lightColor": P.color(light), "_premColor": P.color(prem)}}],
          active=False)
    s.add(item + "/Accent", [rect((0, 0.5), pos=(18, 0), size=(8, 36), pivot=(0, 0.5)), image(accent)])
    s.add(item + "/Text", [stretch((32, 12, 20, 12)), text("", 22, P.INK, bold=True, follows=True)])
    # Above the list: the top of a full list of four sits at list_y + half its height.
    timer_bar(s, path + "/Timer", list_y + (4 * CHOICE_BUTTON[1] + 3 * CHOICE_GAP) / 2 / H + 0.04)


GESTURE_ANIM = {"type": "Animator", "fields": {"controllerPath": "Animations/Gesture"}}


def flashes(s, path, size):
    # Lit by the success and fail animations; clear otherwise.
    for name, sprite in (("SuccessFlash", "flash_success"), ("FailFlash", "flash_fail")):
        s.add(path + "/" + name, [rect(size=size), image(alpha=0.0, sprite="Art/ui/%s.png" % sprite)])


def prompt(s, path, y):
    s.add(path + "/Prompt", [rect((0.5, y), size=(440, 44)), text("", 30, P.MOON, bold=True)])


def hint(s, path, x):
    s.add(path + "/Gost", [rect((x, 0.5), size=(72, 72)), image(sprite="Art/ui/hint_finger.png"),
                           PULSE_GROUP, PULSE])


def swipe_slider(s, path, amin, amax, left):
    """A track with its lit fill and the knob; a left slider runs from its right end to its left."""
    s.add(path, [rect(amin, amax, size=(0, 72)), image(sprite="Art/ui/swipe_track.png", touch=True),
                 {"type": "Slider", "fields": {"minValue": 1 if left else 0, "maxValue": 0 if left else 1,
                                               "fillRect": ref(path + "/Fill", "RectTransform"),
                                               "handleRect": ref(path + "/Handle", "RectTransform")}}])
    s.add(path + "/Fill", [rect((0, 0), (0, 1), size=(0, 0)), image(sprite="Art/ui/swipe_fill%s.png" % ("_left" if left else ""))])
    s.add(path + "/Handle", [rect((0, 0.5), size=(96, 96)), image(sprite="Art/ui/swipe_knob.png")])
    s.add(path + "/Handle/Arrow", [rect(size=(40, 40)), image(sprite="Art/ui/arrow_%s.png" % ("left" if left else "right"))])


def gesture_panel(s, path):
    s.add(path, [stretch(), {"type": "InkChoiceGesturePanel", "fields": {
        "_tap": ref(path + "/Tap", "UIChoiceTap"), "_sliderOne": ref(path + "/Slider", "UIChoiceSlider"),
        "_sliderBi": ref(path + "/SliderBi", "UIChoiceSliderBidirectional"),
        "_timerPanel": ref(path + "/Timer", "TimerUIPanel")}}], active=False)
    s.add(path + "/Dim", [stretch(), image(P.NIGHT, 0.35)])
    timer_bar(s, path + "/Timer", 0.64)

    tap = path + "/Tap"
    s.add(tap, [rect((0.5, 0.45), size=(460, 320)), GESTURE_ANIM, {"type": "UIChoiceTap", "fields": {
        "_tapButton": ref(tap + "/Button", "Button"), "_anim": ref(tap, "Animator"),
        "_text": ref(tap + "/Prompt", "Text")}}], active=False)
    flashes(s, tap, (300, 300))
    s.add(tap + "/Button", [rect(size=(180, 180)), image(sprite="Art/ui/tap_button.png", touch=True),
                            {"type": "Button", "fields": {}}])
    s.add(tap + "/Button/FailIcon", [rect((1, 1), pos=(-6, -6), size=(64, 64), pivot=(1, 1)),
                                     image(sprite="Art/ui/fail_icon.png")], active=False)
    prompt(s, tap, 0.02)

    one = path + "/Slider"
    s.add(one, [rect((0.5, 0.45), size=(460, 220)), GESTURE_ANIM, {"type": "UIChoiceSlider", "fields": {
        "_anim": ref(one, "Animator"), "_slider": ref(one + "/Track", "Slider"), "_gostObject": ref(one + "/Gost", "GameObject"),
        "_text": ref(one + "/Prompt", "Text"), "_arrowLeftSprite": "Art/ui/arrow_left.png"}}], active=False)
    flashes(s, one, (480, 160))
    swipe_slider(s, one + "/Track", (0.04, 0.5), (0.96, 0.5), False)
    hint(s, one, 0.5)
    prompt(s, one, 0.9)

    bi = path + "/SliderBi"
    s.add(bi, [rect((0.5, 0.45), size=(460, 220)), GESTURE_ANIM, {"type": "UIChoiceSliderBidirectional", "fields": {
        "_anim": ref(bi, "Animator"), "_dragAreaCanvasGroup": ref(bi + "/DragArea", "CanvasGroup"),
        "_sliderLeft": ref(bi + "/Left", "Slider"), "_sliderRight": ref(bi + "/Right", "Slider"),
        "_gostObject": ref(bi + "/Gost", "GameObject"), "_text": ref(bi + "/Prompt", "Text")}}], active=False)
    flashes(s, bi, (480, 160))
    s.add(bi + "/Track", [rect((0.04, 0.5), (0.96, 0.5), size=(0, 72)), image(sprite="Art/ui/swipe_track.png")])
    swipe_slider(s, bi + "/Left", (0.04, 0.5), (0.5, 0.5), True)
    swipe_slider(s, bi + "/Right", (0.5, 0.5), (0.96, 0.5), False)
    # Over the sliders: takes the press and hands the drag to the slider of its direction.
    s.add(bi + "/DragArea", [rect((0.04, 0.5), (0.96, 0.5), size=(0, 96)), image("#000000", 0.0, touch=True),
                             {"type": "CanvasGroup", "fields": {}}])
    s.add(bi + "/DragArea/Knob", [rect(size=(96, 96)), image(sprite="Art/ui/swipe_knob.png")])
    s.add(bi + "/DragArea/Knob/Arrows", [rect(size=(40, 40)), image(sprite="Art/ui/arrow_both.png")])
    hint(s, bi, 0.5)
    prompt(s, bi, 0.9)


def popup(s, path, title, message):
    """A centred card over a dimmed screen with one button that closes it."""
    s.add(path, [stretch(), image(P.NIGHT, 0.6, touch=True), {"type": "PopupPanel", "fields": {
        "_btClose": ref(path + "/Box/Ok", "Button")}}], active=False)
    s.add(path + "/Box", [rect(size=(420, 280)), image(sprite="Art/ui/popup.png"), fit(path + "/Box/Message")])
    s.add(path + "/Box/Coin", [rect((0.5, 1), pos=(0, -22), size=(64, 64), pivot=(0.5, 1)),
                               image(sprite="Art/ui/coin.png")])
    s.add(path + "/Box/Title", [rect((0, 1), (1, 1), pos=(0, -94), size=(-40, 36), pivot=(0.5, 1)),
                                text(title, 28, P.MOON, bold=True)])
    s.add(path + "/Box/Message", [rect((0, 1), (1, 1), pos=(0, -134), size=(-48, 56), pivot=(0.5, 1)),
                                  text(message, 21, P.MOON, follows=True), fit(path + "/Box/Message")])
    s.add(path + "/Box/Ok", [rect((0.5, 0), pos=(0, 22), size=(200, 56), pivot=(0.5, 0)),
                             image(GOLD, sprite="Art/ui/choice_button.png", touch=True), {"type": "Button", "fields": {}}])
    s.add(path + "/Box/Ok/Text", [stretch(), text("OK", 24, P.INK, bold=True, follows=True)])


def text_button(s, path, label, pos, size, amin=(0.5, 0), color=GOLD, pivot=None, active=True):
    s.add(path, [rect(amin, pos=pos, size=size, pivot=pivot or amin),
                 image(color, sprite="Art/ui/choice_button.png", touch=True), {"type": "Button", "fields": {}}],
          active=active)
    s.add(path + "/Text", [stretch(), text(label, 22, P.INK, bold=True, follows=True)])


def error_popup(s, path):
    """The error card: a short message, then OK (back to the menu), or Restart and Quit."""
    s.add(path, [stretch(), image(P.NIGHT, 0.7, touch=True), {"type": "PopupGenericError", "fields": {
        "_label": ref(path + "/Box/Message", "Text"), "_btClose": ref(path + "/Box/Ok", "Button"),
        "_btLeft": ref(path + "/Box/Restart", "Button"), "_btRight": ref(path + "/Box/Quit", "Button")}}],
          active=False)
    s.add(path + "/Box", [rect(size=(440, 300)), image(sprite="Art/ui/popup.png"), fit(path + "/Box/Message")])
    s.add(path + "/Box/Message", [rect((0, 1), (1, 1), pos=(0, -30), size=(-56, 170), pivot=(0.5, 1)),
                                  text("", 22, P.MOON, follows=True), fit(path + "/Box/Message")])
    text_button(s, path + "/Box/Ok", "OK", (0, 24), (200, 56))
    text_button(s, path + "/Box/Restart", "Restart", (-105, 24), (190, 56), active=False)
    text_button(s, path + "/Box/Quit", "Quit", (105, 24), (190, 56), color=P.PAPER, active=False)


MENU_ENTRY = (200, 52)
MENU_GAP = 10
MENU_SLIDE = 260      # the closed entries wait this far right, past the stage's edge
MENU_SECONDS = 0.35


def game_menu(s, path):
    """The open button at the top right; the entries slide in below it from the right edge."""
    entries = path + "/Entries"
    # The twiner poses the closed menu by itself too (before the timeline first plays, or after
    # the screen was switched off and on by a scene change).
    slide_clip = {"arr": [{"flags": 2, "pin": [-16, 0, 0], "off": [-MENU_SLIDE, 0, 0], "cfg": {}},
                          {"flags": 131072, "pin": [1, 1, 1], "off": [1, 1, 1], "cfg": {}}]}
    slide = {"name": "MenuSlide", "duration": MENU_SECONDS, "tracks": [{
        "type": "UITwinerTrack", "name": "Slide", "clips": [{
            "start": 0, "duration": MENU_SECONDS, "data": {"targetTwiner": "Entries", "clip": slide_clip}}]}]}
    s.add(path, [stretch(), {"type": "PlayableDirector", "fields": {"playOnAwake": False, "timeline": slide}},
                 {"type": "GameMenuPanel", "fields": {
                     "director": ref(path, "PlayableDirector"), "_closeTimeout": 5,
                     "_open": ref(path + "/Open", "Button"), "_back": ref(entries + "/Back", "Button"),
                     "_wardrobe": ref(entries + "/Wardrobe", "Button"), "_garage": ref(entries + "/Garage", "Button"),
                     "_history": ref(entries + "/History", "Button"), "_share": ref(entries + "/Share", "Button"), "_settings": ref(entries + "/Settings", "Button"),
                     "_custUnavailable": ref(entries + "/CustUnavailable", "GameObject")}}], active=False)
    s.add(path + "/Open", [rect((1, 1), pos=(-16, -16), size=(64, 64), pivot=(1, 1)),
                           image("#ffffff", 0.92, sprite="Art/ui/menu_button.png", touch=True),
                           {"type": "Button", "fields": {"aside": True}}])
    # What the terminal and a screen reader call the picture buttons.
    s.add(path + "/Open/Caption", [rect(size=(0, 0)), text("Menu", 1, "#ffffff", alpha=0.0)])
    count = 6  # the most entries shown at once
    s.add(entries, [rect((1, 1), pos=(-16, -92), size=(MENU_ENTRY[0] + 24, count * (MENU_ENTRY[1] + MENU_GAP) + 14),
                         pivot=(1, 1)), image(sprite="Art/ui/popup.png"), {"type": "CanvasGroup", "fields": {}},
                    {"type": "UITwiner", "fields": {"_progress": 0, "_clip": slide_clip}},
                    {"type": "VerticalLayoutGroup", "fields": {"spacing": MENU_GAP, "childAlignment": 1, 
                                                               "paddingLeft": 12, "paddingRight": 12, "paddingTop": 12, "paddingBottom": 12}}])
    for name, label, color in (("Back", "Back to menu", P.PAPER), ("Wardrobe", "Wardrobe", GOLD),
                               ("Garage", "Garage", GOLD), ("History", "History", P.NEON_CYAN_DEEP),
                               ("Share", "Share", P.NEON_CYAN_DEEP),
                               ("Settings", "Settings", P.PAPER)):
        text_button(s, entries + "/" + name, label, (0, 0), MENU_ENTRY, amin=(0.5, 0.5), color=color)
    s.add(entries + "/CustUnavailable", [rect(size=MENU_ENTRY), text("Not here", 20, P.MOON)], active=False)


def coins_view(s, path):
    """The coin balance at the top left; its plus button opens the store."""
    s.add(path, [rect((0, 1), pos=(16, -16), size=(150, 56), pivot=(0, 1)), image(P.NIGHT, 0.75, sprite="Art/ui/choice_button.png"),
                 {"type": "UICoinsViewPanel", "fields": {"_coinsLabel": ref(path + "/Count", "Text"),
                                                         "_storeButton": ref(path + "/Store", "Button"),
                                                         "_coinsName": "BALANCE_COINS"}}])
    s.add(path + "/Coin", [rect((0, 0.5), pos=(8, 0), size=(40, 40), pivot=(0, 0.5)), image(sprite="Art/ui/coin.png")])
    s.add(path + "/Count", [rect((0, 0), (1, 1), pos=(6, 0), size=(-100, 0)), text("0", 24, "#ffffff", bold=True)])
    # Kept at hand beside the screen: Enter in the terminal reads on rather than opening the store.
    s.add(path + "/Store", [rect((1, 0.5), pos=(-6, 0), size=(40, 40), pivot=(1, 0.5)),
                            image(GOLD, sprite="Art/ui/choice_button.png", touch=True),
                            {"type": "Button", "fields": {"aside": True}}])
    s.add(path + "/Store/Caption", [rect(size=(0, 0)), text("Store", 1, "#ffffff", alpha=0.0)])
    s.add(path + "/Store/Text", [stretch(), text("+", 28, P.INK, bold=True)])


def on_screen_panel(s, path):
    """The hold-to-skip button at the top left, clear of the menu; its bar fills while it is held."""
    s.add(path, [stretch(), {"type": "GameOnScreenPanel", "fields": {"_skip": ref(path + "/Skip", "UIButtonSkip")}}])
    skip = path + "/Skip"
    s.add(skip, [rect((0, 1), pos=(16, -92), size=(150, 52), pivot=(0, 1)),
                 image(P.NIGHT, 0.75, sprite="Art/ui/choice_button.png", touch=True),
                 {"type": "UIButtonSkip", "fields": {"holdTime": 1, "fillImage": ref(skip + "/Fill", "Image")}}],
          active=False)
    s.add(skip + "/Fill", [rect((0, 0), (1, 0), size=(-24, 6), pos=(0, 8), pivot=(0.5, 0)),
                           {"type": "Image", "fields": {"color": P.color(P.NEON_AMBER), "fillAmount": 0}}])
    s.add(skip + "/Text", [stretch(), text("Hold to skip", 20, "#ffffff", bold=True)])


def choice_popup(s, path, comp, title, buttons, label=None, message=""):
    """A card with a title, a message and up to three buttons: (field, name, label, x, colour)."""
    fields = {"_" + f: ref(path + "/Box/" + name, "Button") for f, name, _, _, _ in buttons}
    if label:
        fields["_label"] = ref(path + "/Box/Message", "Text")
    s.add(path, [stretch(), image(P.NIGHT, 0.7, touch=True), {"type": comp, "fields": fields}], active=False)
    s.add(path + "/Box", [rect(size=(440, 300)), image(sprite="Art/ui/popup.png"), fit(path + "/Box/Message")])
    s.add(path + "/Box/Title", [rect((0, 1), (1, 1), pos=(0, -28), size=(-40, 40), pivot=(0.5, 1)),
                                text(title, 30, P.MOON, bold=True)])
    s.add(path + "/Box/Message", [rect((0, 1), (1, 1), pos=(0, -76), size=(-56, 130), pivot=(0.5, 1)),
                                  text(message, 21, P.MOON, follows=True), fit(path + "/Box/Message")])
    for _, name, caption, x, colour in buttons:
        text_button(s, path + "/Box/" + name, caption, (x, 24), (190, 56), color=colour)


def loading_overlay(s, path):
    """The scene-load screen: the night backdrop, the episode's name and a bar that fills."""
    s.add(path, [stretch(), {"type": "UIOverlayPanel", "fields": {"_uiLoad": ref(path + "/Loading", "UIOverlaySceneLoad")}}])
    load = path + "/Loading"
    s.add(load, [stretch(), image(P.NIGHT, 1.0, touch=True), {"type": "CanvasGroup", "fields": {}},
                 {"type": "UIOverlaySceneLoad", "fields": {
                     "_slider": ref(load + "/Bar", "Slider"), "_textProgress": ref(load + "/Percent", "Text"),
                     "_textInfo": ref(load + "/Info", "Text"), "_canvasGroup": ref(load, "CanvasGroup")}}],
          active=False)
    s.add(load + "/Info", [rect((0, 0.55), (1, 0.55), size=(-60, 60)), text("", 32, P.MOON, bold=True)])
    s.add(load + "/Bar", [rect((0.1, 0.45), (0.9, 0.45), size=(0, 18)), image(sprite="Art/ui/timer_track.png"),
                          {"type": "Slider", "fields": {"minValue": 0, "maxValue": 1,
                                                        "fillRect": ref(load + "/Bar/Fill", "RectTransform")}}])
    s.add(load + "/Bar/Fill", [rect((0, 0), (0, 1), size=(0, 0)), image(P.NEON_MAGENTA)])
    s.add(load + "/Percent", [rect((0.5, 0.4), size=(200, 40)), text("0%", 22, P.MOON)])


def build():
    s = Scene()
    root = "UIRoot"
    s.add(root, [stretch(), {"type": "Canvas", "fields": {"referenceWidth": W, "referenceHeight": H, "fit": True}},
                 {"type": "DialogSystemPanels", "fields": {
                     "_dialogPanel1": ref("UIRoot/Stage/DialogPanels/Dialog1", "InkDialogPanel"),
                     "_dialogPanel2": ref("UIRoot/Stage/DialogPanels/Dialog2", "InkDialogPanel"),
                     "_personPanel": ref("UIRoot/Stage/DialogPanels/Persons", "PersonsGroupPanel"),
                     "_naratorPanel": ref("UIRoot/Stage/DialogPanels/Narator", "InkNaratorPanel"),
                     "_titlePanel": ref("UIRoot/Stage/DialogPanels/Title", "InkTitlePanel"),
                     "_titleCinematicPanel": ref("UIRoot/Stage/DialogPanels/CinematicTitle", "InkTitlePanel"),
                     "_eroCardPanel": ref("UIRoot/Stage/DialogPanels/EroCard", "InkEroPanel"),
                     "_choicePanel": ref("UIRoot/Stage/DialogPanels/Choice", "InkChoicePanel"),
                     "_qteChoicePanel": ref("UIRoot/Stage/DialogPanels/QTE", "InkChoicePanel"),
                     "_gesturePanel": ref("UIRoot/Stage/DialogPanels/Gesture", "InkChoiceGesturePanel")}},
                 {"type": "IngamePopups", "fields": {
                     "_notEnoughCoins": ref("UIRoot/Stage/Popups/NotEnoughCoins", "PopupPanel"),
                     "_endEpisode": ref("UIRoot/Stage/Popups/EndEpisode", "PopupEndEpisode"),
                     "_end": ref("UIRoot/Stage/Popups/End", "PopupPanel"),
                     "_notEnoughCups": ref("UIRoot/Stage/Popups/NotEnoughCups", "PopupPanel")}}], tag="UIRoot")
    # Beyond the stage (a landscape window) the same picture fills the sides, dimmed.
    s.add(root + "/Backdrop", [stretch(), image("#8080a0", sprite=DEFAULT_BACKGROUND + "_wide.png")])
    stage = s.add(root + "/Stage", [rect(size=(W, H)), {"type": "RectMask", "fields": {}}])
    s.add(stage + "/Background", [stretch(), image(sprite=DEFAULT_BACKGROUND + ".png")])
    s.add(stage + "/Shade", [rect((0, 0), (1, 0), size=(0, 420), pivot=(0.5, 0)),
                             image(sprite="Art/ui/shade.png")])
    panels = s.add(stage + "/DialogPanels", [stretch()], active=False)
    persons = panels + "/Persons"
    s.add(persons, [stretch(), {"type": "PersonsGroupPanel", "fields": {
        "_leftPanel": ref(persons + "/LeftSlot/Left", "PersonPanel"),
        "_rightPanel": ref(persons + "/RightSlot/Right", "PersonPanel")}}])
    person_panel(s, persons + "/Left", 0.3, "Left")
    person_panel(s, persons + "/Right", 0.7, "Right")
    dialog_panel(s, panels + "/Dialog1", "left", P.NEON_MAGENTA)
    dialog_panel(s, panels + "/Dialog2", "right", P.NEON_CYAN_DEEP)

    narator = panels + "/Narator"
    s.add(narator, [stretch(), {"type": "CanvasGroup", "fields": {}}, {"type": "InkNaratorPanel", "fields": {
        "_panel": ref(narator + "/Bubble", "DialogBubbleUIController"),
        "_buttonContinue": ref(narator + "/Continue", "Button")}}])
    nb = narator + "/Bubble"
    s.add(nb, [rect((0.5, 0), pos=(0, MARGIN + 16), size=NARRATION, pivot=(0.5, 0)), fit(nb + "/Message")] +
          animated(nb) +
          [{"type": "DialogBubbleUIController", "fields": {
              "_panel": ref(nb, "AnimatorUIPanel"), "_message": ref(nb + "/Message", "Text"),
              "_caption": ref(nb + "/Caption", "Text"), "_bubbleRXF": ref(nb, "RectTransform")}}], active=False)
    s.add(nb + "/Body", [stretch(), image(sprite="Art/ui/narration.png")])
    s.add(nb + "/Caption", [rect((0, 1), size=(0, 0)), text("", 1, "#ffffff")])  # narration shows no name
    s.add(nb + "/Message", [stretch((30, 30, 30, 30)), text("", 25, P.MOON, follows=True)])
    s.add(nb + "/Chevron", [rect((1, 0), pos=(-20, 12), size=(28, 22), pivot=(1, 0)),
                            image(P.NEON_AMBER, sprite="Art/ui/chevron.png"), PULSE_GROUP, PULSE])
    continue_button(s, narator)

    title_panel(s, panels + "/Title", 0.58, 170, 44)
    title_panel(s, panels + "/CinematicTitle", 0.12, 110, 34)

    choice_panel(s, panels + "/Choice", 0.5, P.PAPER, GOLD, P.NEON_MAGENTA)
    # Quick-time: lower on the screen, hot colours, the same behaviour.
    choice_panel(s, panels + "/QTE", 0.36, "#ffe0d6", GOLD, P.HORIZON)
    gesture_panel(s, panels + "/Gesture")

    card = panels + "/EroCard"
    s.add(card, [stretch(), image(P.NIGHT, 0.9, touch=True), {"type": "InkEroPanel", "fields": {
        "_text": ref(card + "/TextBox/Text", "Text"), "_buttonContinue": ref(card + "/Continue", "Button")}}])
    s.add(card + "/Picture", [stretch(), image(sprite="Art/cards/card_rooftop_kiss.png")])
    s.add(card + "/TextBox", [rect((0, 0), (1, 0), pos=(0, MARGIN), size=(-2 * MARGIN, 170), pivot=(0.5, 0)),
                              image(sprite="Art/ui/narration.png")])
    s.add(card + "/TextBox/Text", [stretch((26, 24, 26, 24)), text("", 25, P.MOON)])
    continue_button(s, card)
    coins_view(s, stage + "/Coins")
    on_screen_panel(s, stage + "/OnScreen")
    game_menu(s, stage + "/GameMenu")
    s.add(stage + "/Popups", [stretch()])
    popup(s, stage + "/Popups/NotEnoughCoins", "Not enough coins", "Top up your coins to take this option.")
    # Left leaves for the menu; right goes on (shown only when the story goes on).
    choice_popup(s, stage + "/Popups/EndEpisode", "PopupEndEpisode", "Episode complete",
                 [("btLeft", "Menu", "Menu", -105, P.PAPER), ("btRight", "Continue", "Continue", 105, GOLD)], label=True)
    choice_popup(s, stage + "/Popups/End", "PopupPanel", "To be continued",
                 [("btClose", "Ok", "OK", 0, GOLD)], message="The next episode is on its way.")
    choice_popup(s, stage + "/Popups/NotEnoughCups", "PopupPanel", "Not enough cups",
                 [("btLeft", "Leave", "Leave", -105, P.PAPER), ("btClose", "Retry", "Try again", 105, GOLD)],
                 message="A checkpoint costs one cup. Cups refill over time.")
    error_popup(s, stage + "/Popups/GenericError")
    loading_overlay(s, stage + "/Overlay")
    s.add("EventSystem", [{"type": "EventSystem", "fields": {}}])
    return s.doc()


def main(content):
    path = os.path.join(content, "Scenes/GameUI.scene")
    with open(path, "w", encoding="utf-8") as f:
        f.write(json.dumps(build(), indent=1, ensure_ascii=False) + "\n")


if __name__ == "__main__":
    main(sys.argv[1])
