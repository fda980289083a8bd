// The page's front end: it hands the sheets to the module as the browser decodes them, shows the
// window model's picture at a whole factor, passes the pointer and the keys on to it, shows its
// controls as accessible elements and says what it announces, does what it asks of the platform,
// and keeps the record files in the browser's storage.
"use strict";

(() => {
  // In the order the module takes them (web_module.cpp).
  const kSheetFiles = ["cpic.png", "bpic.png", "MsgP.png", "OkP.png", "Title.png", "caption.png", "icon.png"];
  const kRecordFiles = ["bestt.dat", "bestn.dat"];
  const kStorageNames = kRecordFiles.map((file) => "halvora/" + file);

  const canvas = document.getElementById("window");
  const frame = document.getElementById("frame");
  const controlsLayer = document.getElementById("controls");
  // The live regions: a screen's name as it opens (polite), what answers a key or a turn (assertive).
  const spoken = {polite: document.getElementById("spoken"), assertive: document.getElementById("spokenAtOnce")};
  const stage = document.getElementById("stage");
  // Each control's accessible element, and its place in layout pixels, by the control's number.
  const controlElements = new Map();
  const controlPlaces = new Map();
  // What the module last told of each control, by its number.
  const shownControls = new Map();
  // The version-information window while it is open: {box, canvas, layer, controls, elements,
  // focusBefore}.
  let about = null;
  // Record entry's name box, and the model's box as it last showed it.
  const nameBox = document.getElementById("nameBox");
  let nameBoxShown = {shown: false, textSet: 0, focusSet: 0, place: [0, 0, 0, 0], pixels: 0, ok: -1};
  const recordsBar = document.getElementById("recordsBar");
  const noteLine = document.getElementById("noteLine");

  // ---- The record files in the origin's storage, as base64 of their bytes.

  // What could not be kept in storage stays here for this visit.
  const unsavedFiles = new Map();

  function ShowNote(text) {
    noteLine.textContent = text;
    noteLine.hidden = false;
  }

  // The browser's storage, or null where it refuses the page (disabled, blocked, private mode).
  function Storage() {
    try {
      return window.localStorage;
    } catch (refused) {
      return null;
    }
  }

  function BytesOfBase64(text) {
    try {
      const binary = atob(text);
      const bytes = new Uint8Array(binary.length);
      for (let i = 0; i < binary.length; ++i) bytes[i] = binary.charCodeAt(i);
      return bytes;
    } catch (damaged) {
      return null;  // read as a missing file
    }
  }

  function Base64OfBytes(bytes) {
    let binary = "";
    for (let i = 0; i < bytes.length; i += 0x8000) binary += String.fromCharCode(...bytes.subarray(i, i + 0x8000));
    return btoa(binary);
  }

  // A record file's stored bytes, or null where there are none.
  function StoredFile(index) {
    if (unsavedFiles.has(index)) return unsavedFiles.get(index);
    const storage = Storage();
    if (!storage) return null;
    let text = null;
    try {
      text = storage.getItem(kStorageNames[index]);
    } catch (refused) {
      return null;
    }
    return text === null ? null : BytesOfBase64(text);
  }

  // Keeps a record file's bytes; where storage refuses them, for this visit only, and says so.
  function StoreFile(index, bytes) {
    const storage = Storage();
    try {
      if (!storage) throw new Error("no storage");
      storage.setItem(kStorageNames[index], Base64OfBytes(bytes));
      unsavedFiles.delete(index);
    } catch (refused) {
      unsavedFiles.set(index, bytes);
      ShowNote("The records cannot be kept in this browser's storage; they last until the page is closed.");
    }
  }

  // ---- The module.

  let core = null;
  // Whether the module has opened the window and shown it.
  let windowOpen = false;

  // Copies bytes into the module's memory at a buffer it made for them.
  function IntoModule(bytes, makeBuffer) {
    const at = makeBuffer(bytes.length);
    core.HEAPU8.set(bytes, at);
    return at;
  }

  // The stored record files handed to one of the module's readers of them (null where none).
  function GiveStoredFiles(reader) {
    const files = [0, 1].map(StoredFile);
    const places = files.map((bytes) => (bytes ? IntoModule(bytes, core._hv_bytes_buffer) : 0));
    reader(places[0], files[0] ? files[0].length : 0, places[1], files[1] ? files[1].length : 0);
  }

  // The records from storage, read by the records' own format code, taken as they are.
  function ReadRecords() { GiveStoredFiles(core._hv_read_records); }

  function PaintWindow() {
    const width = core._hv_window_width(), height = core._hv_window_height();
    const at = core._hv_paint_window();
    const pixels = new Uint8ClampedArray(core.HEAPU8.buffer, at, width * height * 4).slice();
    const context = canvas.getContext("2d");
    context.putImageData(new ImageData(pixels, width, height), 0, 0);
    DrawTexts(context, shownControls, (control) => control.shown);
  }

  // ---- Texts in the layout's Gothic faces, which the page serves itself (the browser's sans
  // where they cannot load), drawn as the desktop's label draws them: from the top, left or
  // centred, on one line, inside a border where there is one.

  // The fixed-pitch Gothic face is not served: only the caption's texts are fixed-pitch, and they
  // come from their sheet, so its 6 MB would reach every first visit for nothing.
  const kFaces = [{family: "HalvoraGothicP", file: "fonts/ipagp.ttf"}, {family: "HalvoraSans", file: "fonts/DejaVuSans.ttf"}];

  // The families a text may be drawn in now: each face once it has loaded, or once it has failed
  // to (then in the browser's sans). A text waits for its face, so that it never shows first in
  // another; the browser's own fixed-pitch face needs no load.
  const settledFamilies = new Set(["monospace"]);

  // Each face loads beside the rest of the page; as each settles, the texts waiting for it are
  // measured and drawn.
  async function LoadFaces() {
    await Promise.all(kFaces.map(async (face) => {
      try {
        const loaded = await new FontFace(face.family, `url(${face.file})`).load();
        document.fonts.add(loaded);
      } catch (missing) {
        console.warn(`${face.file} does not load; the texts are in the browser's sans`);
      }
      settledFamilies.add(face.family);
      if (windowOpen) ShowWaitingTexts();
    }));
  }

  function FamilyOf(font) { return font.sans ? "HalvoraSans" : font.fixed ? "monospace" : "HalvoraGothicP"; }

  function FaceReady(font) { return settledFamilies.has(FamilyOf(font)); }

  function FontOf(font) { return `${font.bold ? "bold " : ""}${font.pixels}px ${FamilyOf(font)}, sans-serif`; }

  // A text that takes its size and has not been measured yet, which waits for its face for that.
  function Unmeasured(control) {
    return control.font && control.font.autoSize && control.place[2] === 0 && control.place[3] === 0;
  }

  // A face has come: the texts that waited for it are measured, then both windows are drawn anew.
  function ShowWaitingTexts() {
    for (const control of shownControls.values()) {
      if (!Unmeasured(control) || !FaceReady(control.font)) continue;
      MeasureText(control);
      controlPlaces.set(control.id, control.place);
      DescribeElement(controlElements.get(control.id), control);
    }
    PlaceControls();
    PaintWindow();
    if (!about) return;
    for (const control of about.controls.values()) {
      if (!Unmeasured(control) || !FaceReady(control.font)) continue;
      MeasureText(control, (id, width, height) => core._hv_about_measured(id, width, height));
      DescribeElement(about.elements.get(control.id), control);
    }
    PlaceAbout();
    PaintAbout();
  }

  // The Gothic faces' ascent and descent in pixels, as the desktop's font engine rounds them
  // (from the faces' own lines, which the browser rounds otherwise).
  function Ascent(pixels) { return Math.round(pixels * 0.88); }
  function Descent(pixels) { return Math.round(pixels * 0.196); }

  // A text that takes its size is measured in its font once, as the desktop's label fits itself
  // when made: as wide as its advance, as high as the font's pixels or its lines where more.
  function MeasureText(control, tell = (id, width, height) => core._hv_measured(id, width, height)) {
    const context = canvas.getContext("2d");
    context.font = FontOf(control.font);
    const metrics = context.measureText(control.text);
    const width = Math.round(metrics.width);
    const pixels = control.font.pixels;
    const lines = control.font.sans
        ? Math.round(metrics.fontBoundingBoxAscent) + Math.round(metrics.fontBoundingBoxDescent)
        : Ascent(pixels) + Descent(pixels);
    const height = Math.max(pixels, lines);
    control.place = [control.place[0], control.place[1], width, height];
    tell(control.id, width, height);
  }

  // Each text control `showing` keeps, back to front as the window's picture lays them: the
  // window's own first, then those on the wall.
  function DrawTexts(context, controls, showing) {
    const texts = [...controls.values()].filter((c) => c.font && FaceReady(c.font) && showing(c));
    texts.sort((a, b) => (a.layer === b.layer ? a.id - b.id : a.layer === "window" ? -1 : 1));
    for (const control of texts) {
      const font = control.font;
      let [x, y, w, h] = control.place;
      if (font.border) [x, y, w, h] = [x + 1, y + 1, w - 2, h - 2];
      context.save();
      context.beginPath();
      context.rect(x, y, w, h);
      context.clip();
      context.font = FontOf(font);
      context.fillStyle = font.fore;
      context.textBaseline = "alphabetic";
      context.textAlign = font.centred ? "center" : "left";
      const ascent = font.sans ? Math.round(context.measureText(control.text).fontBoundingBoxAscent) : Ascent(font.pixels);
      context.fillText(control.text, font.centred ? x + w / 2 : x, y + Math.round(ascent));
      context.restore();
    }
  }

  // A sheet as the browser decodes it, pixel for pixel: no colour conversion, no premultiplying.
  async function DecodedSheet(file) {
    const response = await fetch("assets/" + file);
    if (!response.ok) throw new Error(`assets/${file}: ${response.status} ${response.statusText}`);
    const bitmap =
        await createImageBitmap(await response.blob(), {colorSpaceConversion: "none", premultiplyAlpha: "none"});
    const board = document.createElement("canvas");
    board.width = bitmap.width;
    board.height = bitmap.height;
    const context = board.getContext("2d", {willReadFrequently: true});
    context.drawImage(bitmap, 0, 0);
    return context.getImageData(0, 0, bitmap.width, bitmap.height);
  }

  // ---- The window at whole factors.

  // The factor the player chose with Ctrl+Plus and Ctrl+Minus, or null for the largest that fits.
  let chosenFactor = null;
  let shownFactor = 1;
  // Where the caption's drag moved the window from the middle, in screen pixels, and whether it
  // is folded to its caption (minimised).
  let dragOffset = {x: 0, y: 0};
  let folded = false;
  const kCaptionHeight = 25;

  function LargestFactor() {
    const ratio = window.devicePixelRatio || 1;
    const roomWidth = window.innerWidth * ratio;
    const roomHeight = (window.innerHeight - recordsBar.offsetHeight) * ratio;
    return Math.max(1, Math.floor(Math.min(roomWidth / canvas.width, roomHeight / canvas.height)));
  }

  // Sizes and places the canvas in whole screen pixels, so that each picture pixel is a square.
  function ShowAtFactor() {
    const ratio = window.devicePixelRatio || 1;
    const largest = LargestFactor();
    shownFactor = chosenFactor === null ? largest : Math.min(chosenFactor, largest);
    const width = canvas.width * shownFactor, height = canvas.height * shownFactor;
    const roomWidth = Math.round(window.innerWidth * ratio);
    const roomHeight = Math.round((window.innerHeight - recordsBar.offsetHeight) * ratio);
    stage.style.height = `${roomHeight / ratio}px`;
    canvas.style.width = `${width / ratio}px`;
    canvas.style.height = `${height / ratio}px`;
    // The drag keeps the window inside the page.
    const left = Math.max(0, Math.floor((roomWidth - width) / 2));
    const top = Math.max(0, Math.floor((roomHeight - height) / 2));
    dragOffset.x = Math.round(Math.max(-left, Math.min(roomWidth - width - left, dragOffset.x)));
    dragOffset.y = Math.round(Math.max(-top, Math.min(roomHeight - height - top, dragOffset.y)));
    frame.style.left = `${(left + dragOffset.x) / ratio}px`;
    frame.style.top = `${(top + dragOffset.y) / ratio}px`;
    frame.style.width = `${width / ratio}px`;
    frame.style.height = `${(folded ? kCaptionHeight * shownFactor : height) / ratio}px`;
    canvas.dataset.factor = String(shownFactor);
    PlaceControls();
  }

  function Zoom(step) {
    const largest = LargestFactor();
    if (step === 0) {
      chosenFactor = null;
    } else {
      const next = Math.max(1, Math.min(largest, shownFactor + step));
      chosenFactor = next === largest ? null : next;
    }
    ShowAtFactor();
  }

  // A change of the screen's pixel ratio (the browser's zoom, another screen) is watched afresh
  // after each change, since a media query holds one ratio.
  function WatchPixelRatio() {
    const query = window.matchMedia(`(resolution: ${window.devicePixelRatio || 1}dppx)`);
    query.addEventListener("change", () => {
      ShowAtFactor();
      WatchPixelRatio();
    }, {once: true});
  }

  window.addEventListener("resize", ShowAtFactor);
  WatchPixelRatio();
  ShowAtFactor();

  // Ctrl+Plus (or Ctrl+=), Ctrl+Minus and Ctrl+0, and Ctrl with the wheel, as on the desktop.
  window.addEventListener("keydown", (event) => {
    if (!event.ctrlKey || event.altKey || event.metaKey) return;
    const steps = {"+": 1, "=": 1, "-": -1, "0": 0};
    if (!(event.key in steps)) return;
    event.preventDefault();
    Zoom(steps[event.key]);
  });
  window.addEventListener("wheel", (event) => {
    if (!event.ctrlKey || event.deltaY === 0) return;
    event.preventDefault();
    Zoom(event.deltaY < 0 ? 1 : -1);
  }, {passive: false});

  // ---- The window model: its input, and what it asks for afterwards.

  const kRoles = {button: "button", radio: "radio", group: "radiogroup", status: "status", graphic: "img",
                  alert: "alert"};

  function StringAt(at) {
    let end = at;
    while (core.HEAPU8[end] !== 0) ++end;
    return new TextDecoder().decode(core.HEAPU8.subarray(at, end));
  }

  function PlaceControls() {
    const scale = shownFactor / (window.devicePixelRatio || 1);
    for (const [id, place] of controlPlaces) PlaceElement(controlElements.get(id), place, scale);
    PlaceNameBox();
    PlaceAbout();
  }

  function PlaceElement(element, place, scale) {
    element.style.left = `${place[0] * scale}px`;
    element.style.top = `${place[1] * scale}px`;
    element.style.width = `${place[2] * scale}px`;
    element.style.height = `${place[3] * scale}px`;
  }

  // A control as the element a screen reader finds: its role, name, description, value and
  // state; a control that is only drawn (a frame, the icon) has none.
  function ShowControl(control) {
    if (Unmeasured(control) && FaceReady(control.font)) MeasureText(control);
    shownControls.set(control.id, control);
    let element = controlElements.get(control.id);
    if (!element) {
      element = MakeElement(control, () => {
        core._hv_accessible_press(control.id);
        TakeOutput();
      });
      controlElements.set(control.id, element);
      controlsLayer.append(element);
    }
    DescribeElement(element, control);
    controlPlaces.set(control.id, control.place);
  }

  function MakeElement(control, press) {
    const element = document.createElement("div");
    element.tabIndex = -1;
    element.id = "control-" + control.objectName;
    element.addEventListener("click", press);
    return element;
  }

  function DescribeElement(element, control) {
    const role = kRoles[control.role];
    const named = role || (control.role === "text" && control.name);
    element.hidden = !control.shown || control.unspoken || !named;
    if (role) element.setAttribute("role", role); else element.removeAttribute("role");
    // An alert is said as it appears, by its words.
    element.textContent = control.role === "text" || control.role === "alert" ? control.name : "";
    // A control with a value (a time's seconds) says it after its name.
    if (role) element.setAttribute("aria-label", control.value !== null ? `${control.name}: ${control.value}` : control.name);
    if (control.description) element.setAttribute("aria-description", control.description);
    if (control.role === "radio") element.setAttribute("aria-checked", String(control.chosen));
    // The times are read when asked for, as the desktop's status bar is, not each second.
    if (control.role === "status") element.setAttribute("aria-live", "off");
    element.setAttribute("aria-disabled", String(!control.enabled));
    // Where the page draws a text in a font, which the window's picture lacks.
    if (control.font && control.shown) {
      element.dataset.textPlace = control.place.join(" ");
      element.dataset.textColour = control.font.fore;
    } else {
      delete element.dataset.textPlace;
      delete element.dataset.textColour;
    }
  }

  // A group (a list of choices) holds its members where a screen reader walks, in the order
  // they joined it, while the page keeps every element flat over the window.
  function OwnGroupMembers() {
    const members = new Map();
    for (const control of [...shownControls.values()].sort((a, b) => a.id - b.id)) {
      if (control.group < 0 || !controlElements.has(control.group)) continue;
      if (!members.has(control.group)) members.set(control.group, []);
      members.get(control.group).push(controlElements.get(control.id).id);
    }
    for (const [group, ids] of members) controlElements.get(group).setAttribute("aria-owns", ids.join(" "));
  }

  // The board's parts where a screen reader walks them: the pieces in play row by row, as the
  // desktop's board holds them, while their elements keep the order they were made in.
  let boardReading = null;
  function OrderBoard(ids) {
    const owned = ids.filter((id) => controlElements.has(id)).map((id) => controlElements.get(id).id).join(" ");
    if (!boardReading) {
      boardReading = document.createElement("div");
      controlsLayer.insertBefore(boardReading, controlElements.get(Math.min(...ids)) || null);
    }
    if (boardReading.getAttribute("aria-owns") !== owned) boardReading.setAttribute("aria-owns", owned);
  }

  function Say(words, live = "polite") {
    // A new element each time, so that the same words said twice are heard twice.
    const line = document.createElement("p");
    line.textContent = words;
    spoken[live].replaceChildren(line);
  }

  // Where the pointer was last pressed, in the page's pixels; and while the caption drags the
  // window, where the drag started and where the window was then.
  let pressedAt = null;
  let dragFrom = null;

  function Do(request) {
    switch (request.kind) {
      case "openHelp": window.open("readme.htm", "_blank", "noopener"); break;
      case "minimise": folded = true; ShowAtFactor(); break;
      case "end": EndGame(); break;
      case "startDrag": dragFrom = {offset: {...dragOffset}, pointer: pressedAt}; break;
      case "openAbout": OpenAbout(); break;
    }
  }

  // What the model changed and asks for since the last input: the picture always comes anew.
  function TakeOutput(everything = false) {
    const output = JSON.parse(StringAt(core._hv_take_output(everything ? 1 : 0)));
    output.controls.forEach(ShowControl);
    TooltipAfterOutput();
    if (output.controls.length) {
      PlaceControls();
      OwnGroupMembers();
    }
    if (output.windowName && frame.getAttribute("aria-label") !== output.windowName)
      frame.setAttribute("aria-label", output.windowName);
    if (output.boardOrder.length) OrderBoard(output.boardOrder);
    output.say.forEach(({words, live}) => Say(words, live));
    if (output.focus !== null && controlElements.has(output.focus)) {
      const element = controlElements.get(output.focus);
      // Focus moved onto the element it stands on already is not heard: its name is said instead.
      if (output.focusSayAgain && document.activeElement === element) Say(element.getAttribute("aria-label"), "assertive");
      element.focus({preventScroll: true});
    }
    if (output.save) SaveRecords();
    output.timers.forEach(ApplyTimerOrder);
    ShowNameBox(output.nameBox);
    PaintWindow();
    output.requests.forEach(Do);
  }

  // The game's three timers (turn, clock, new best) as the browser's: an order leaves one, starts
  // it (unless it runs), starts it afresh or stops it; each timeout goes to the model.
  const gameTimers = [null, null, null];
  function ApplyTimerOrder([kind, intervalMs], timer) {
    const start = () => {
      gameTimers[timer] = setInterval(() => {
        core._hv_tick(timer, 1);
        TakeOutput();
      }, intervalMs);
    };
    const stop = () => {
      if (gameTimers[timer] !== null) clearInterval(gameTimers[timer]);
      gameTimers[timer] = null;
    };
    if (kind === 1 && gameTimers[timer] === null) start();
    if (kind === 2) {
      stop();
      start();
    }
    if (kind === 3) stop();
  }

  // ---- Tooltips, timed and drawn as the desktop's toolkit shows a control's: once the mouse
  // rests on it for the wake-up pause, below the pointer, for ten seconds; on the next control at
  // once while they are awake (two seconds from the last shown); gone a moment after the pointer
  // leaves, and at once at a press. A key stops a tooltip on its way but leaves one shown.

  const kTooltipFamilies = ["HalvoraSans", "HalvoraGothicP"];
  const kTooltipTimes = {wakeUp: 700, wakeAgain: 20, awake: 2000, leaving: 300, shown: 10000};
  // From the pointer to the box's corner, in CSS pixels, as the toolkit puts it below an arrow.
  const kTooltipOffset = {x: 2, y: 16};
  const tooltip = {
    box: null,
    over: null,  // what the mouse is over, as TooltipPointerMoved takes it
    wakeUp: null,
    awakeUntil: 0,
    shown: null,  // {owner, text} while a box shows
    leaving: null,
    expiry: null,
  };

  function TooltipBox() {
    if (!tooltip.box) {
      tooltip.box = document.createElement("div");
      tooltip.box.id = "tooltip";
      tooltip.box.hidden = true;
      // A screen reader hears each control's description from its own element instead.
      tooltip.box.setAttribute("aria-hidden", "true");
      document.body.append(tooltip.box);
    }
    return tooltip.box;
  }

  // The mouse moved with no button held over `over` (what it is over: a control's number in the
  // window, -1 the bare wall, -2 the bare window; in the about window, "about " and its number);
  // `tooltipOf` gives the tooltip that shows there once the pause ends, {owner, text} or null.
  function TooltipPointerMoved(event, over, tooltipOf) {
    if (over !== tooltip.over) TooltipLeft();
    tooltip.over = over;
    clearTimeout(tooltip.wakeUp);
    const pause = performance.now() < tooltip.awakeUntil ? kTooltipTimes.wakeAgain : kTooltipTimes.wakeUp;
    const at = {x: event.clientX, y: event.clientY};
    tooltip.wakeUp = setTimeout(() => {
      tooltip.wakeUp = null;
      const shows = tooltipOf();
      // The box's faces (page.css) not yet in, it shows none rather than one in another face.
      if (!shows || !kTooltipFamilies.every((family) => settledFamilies.has(family))) return;
      ShowTooltipBox(shows.owner, shows.text, at);
      tooltip.awakeUntil = performance.now() + kTooltipTimes.awake;
    }, pause);
  }

  // The window's control whose tooltip shows over `over`, as TooltipPointerMoved takes it.
  function WindowTooltip(over) {
    const owner = over >= 0 ? core._hv_tooltip_owner(over) : -1;
    return owner >= 0 && shownControls.has(owner) ? {owner, text: shownControls.get(owner).tooltip} : null;
  }

  function AboutTooltip(over) {
    const control = about && about.controls.get(over);
    return control && control.shown && control.tooltip ? {owner: "about " + over, text: control.tooltip} : null;
  }

  // The same tooltip over the same control stays where it is (and goes if it was leaving);
  // another takes the box's place at the pointer.
  function ShowTooltipBox(owner, text, at) {
    if (tooltip.shown && tooltip.shown.owner === owner && tooltip.shown.text === text) return;
    const box = TooltipBox();
    box.textContent = text;
    // The desktop's tooltip font (its sans, 12 pixels) grows with the window's factor.
    const scale = shownFactor / (window.devicePixelRatio || 1);
    box.style.fontSize = `${12 * scale}px`;
    box.style.lineHeight = `${14 * scale}px`;
    box.hidden = false;
    PlaceTooltipBox(box, at);
    tooltip.shown = {owner, text};
    clearTimeout(tooltip.leaving);
    tooltip.leaving = null;
    clearTimeout(tooltip.expiry);
    tooltip.expiry = setTimeout(HideTooltip, kTooltipTimes.shown);
  }

  // Below and right of the pointer; where that leaves the page, above or left of it instead.
  function PlaceTooltipBox(box, at) {
    const width = box.offsetWidth, height = box.offsetHeight;
    const roomWidth = document.documentElement.clientWidth, roomHeight = document.documentElement.clientHeight;
    let x = at.x + kTooltipOffset.x, y = at.y + kTooltipOffset.y;
    if (x + width > roomWidth) x -= 4 + width;
    if (y + height > roomHeight) y -= 24 + height;
    x = Math.max(0, Math.min(roomWidth - width, x));
    y = Math.max(0, y);
    box.style.left = `${x}px`;
    box.style.top = `${y}px`;
  }

  function HideTooltip() {
    clearTimeout(tooltip.leaving);
    clearTimeout(tooltip.expiry);
    tooltip.leaving = tooltip.expiry = null;
    tooltip.shown = null;
    if (tooltip.box) tooltip.box.hidden = true;
  }

  // The mouse left what it was over: a tooltip on its way stops, one shown goes after a moment,
  // unless the next control's takes its place first.
  function TooltipLeft() {
    clearTimeout(tooltip.wakeUp);
    tooltip.wakeUp = null;
    if (tooltip.shown && tooltip.leaving === null) tooltip.leaving = setTimeout(HideTooltip, kTooltipTimes.leaving);
  }

  // The mouse left a window's canvas.
  function TooltipPointerLeft() {
    TooltipLeft();
    tooltip.over = null;
  }

  // The about window's canvas: its mouse moves, as the window's.
  function WatchAboutTooltips(aboutCanvas) {
    aboutCanvas.addEventListener("pointermove", (event) => {
      if (!about || event.pointerType !== "mouse" || event.buttons !== 0) return;
      const over = core._hv_about_pointer_over(...PointAt(aboutCanvas, event));
      TooltipPointerMoved(event, "about " + over, () => AboutTooltip(over));
    });
    aboutCanvas.addEventListener("pointerleave", TooltipPointerLeft);
  }

  // A press, a key, the wheel or the page losing the focus: tooltips wait the whole pause again.
  function TooltipsSleep() {
    clearTimeout(tooltip.wakeUp);
    tooltip.wakeUp = null;
    tooltip.awakeUntil = 0;
  }

  // After the model's output: a control that no longer shows is left, as a hidden widget is.
  function TooltipAfterOutput() {
    const gone = (id) => typeof id === "number" && id >= 0 && !(shownControls.has(id) && shownControls.get(id).shown);
    if (gone(tooltip.over) || (tooltip.shown && gone(tooltip.shown.owner))) {
      TooltipLeft();
      tooltip.over = null;
    }
  }

  // What the toolkit watches for tooltips: the mouse alone over the window (a finger or a held
  // button shows none), presses, keys, the wheel, the page's focus.
  function WatchTooltipInput() {
    canvas.addEventListener("pointermove", (event) => {
      if (!core || about || event.pointerType !== "mouse" || event.buttons !== 0) return;
      const over = core._hv_pointer_over(...LayoutPoint(event));
      TooltipPointerMoved(event, over, () => WindowTooltip(over));
    });
    canvas.addEventListener("pointerleave", TooltipPointerLeft);
    const pressed = () => {
      HideTooltip();
      TooltipsSleep();
    };
    for (const kind of ["pointerdown", "pointerup", "wheel"]) window.addEventListener(kind, pressed, true);
    window.addEventListener("blur", pressed);
    for (const kind of ["keydown", "keyup"]) window.addEventListener(kind, TooltipsSleep, true);
  }
  WatchTooltipInput();

  // ---- Record entry's name box: a real text field over the window, so that input methods
  // work, following the model's box (place, text, focus) as the desktop's box does, and handing
  // every edit and the keys to the module, where the name's rules hold the text.

  // A half of a surrogate pair alone is no character: it goes before the text reaches the rules.
  const kLoneHalf = /\p{Cs}/gu;

  function PlaceNameBox() {
    const scale = shownFactor / (window.devicePixelRatio || 1);
    PlaceElement(nameBox, nameBoxShown.place, scale);
    nameBox.style.font = `${nameBoxShown.pixels * scale}px HalvoraGothicP, sans-serif`;
    // The desktop's box: a one-pixel border and the text two pixels inside it.
    nameBox.style.borderWidth = `${scale}px`;
    nameBox.style.padding = `0 ${2 * scale}px`;
  }

  function ShowNameBox(wanted) {
    const textSet = wanted.textSet !== nameBoxShown.textSet;
    const focusSet = wanted.focusSet !== nameBoxShown.focusSet;
    const moved = wanted.place.join() !== nameBoxShown.place.join() || wanted.pixels !== nameBoxShown.pixels;
    nameBoxShown = wanted;
    if (!wanted.shown) nameBox.hidden = true;
    // Room for the longest text of its characters, as the box counts UTF-16 units.
    nameBox.maxLength = 2 * wanted.characters;
    if (moved) PlaceNameBox();
    if (textSet) nameBox.value = wanted.text;
    if (wanted.shown) nameBox.hidden = false;
    if (focusSet && wanted.shown) {
      const focused = wanted.focus === "ok" ? controlElements.get(wanted.ok) : nameBox;
      if (focused) focused.focus({preventScroll: true});
    }
    // A text the model sets is selected whole, so that the first key typed replaces it.
    if (textSet && wanted.text) nameBox.setSelectionRange(0, nameBox.value.length);
  }

  // The field's text after an edit, held to the rules by the module, which hands it to the model.
  function NameEdited() {
    const value = nameBox.value;
    const characters = [...value.replace(kLoneHalf, "")].map((c) => c.codePointAt(0));
    const caret = [...value.slice(0, nameBox.selectionEnd ?? value.length).replace(kLoneHalf, "")].length;
    new Uint32Array(core.HEAPU8.buffer, core._hv_name_chars(characters.length), characters.length).set(characters);
    const count = core._hv_name_edited(characters.length, caret);
    const held = [...new Uint32Array(core.HEAPU8.buffer, core._hv_name_held(), count)]
        .map((c) => String.fromCodePoint(c)).join("");
    if (held !== value) {
      nameBox.value = held;
      const at = [...held].slice(0, core._hv_name_caret()).join("").length;
      nameBox.setSelectionRange(at, at);
    }
    TakeOutput();
  }

  // A key on the field or on OK goes to record entry first (Tab between them, Space or Return
  // on OK); what it leaves goes on, to the field and to the window's keys (F1, Ctrl+Q).
  function NameBoxKey(event, onOk) {
    const mods = (event.shiftKey ? 1 : 0) | (event.ctrlKey ? 2 : 0) | (event.altKey ? 4 : 0) | (event.metaKey ? 8 : 0);
    const name = event.code === "NumpadEnter" ? "NumpadEnter" : event.key;
    const at = IntoModule(new TextEncoder().encode(name + "\0"), core._hv_bytes_buffer);
    const taken = core._hv_name_key(onOk ? 1 : 0, at, mods);
    core._hv_free_bytes(at);
    if (!taken) return;
    event.preventDefault();
    event.stopPropagation();
    TakeOutput();
  }

  // While an input method composes, the field shows the composition and the rules wait for
  // what it commits.
  nameBox.addEventListener("input", (event) => {
    if (core && !event.isComposing) NameEdited();
  });
  nameBox.addEventListener("compositionend", () => core && NameEdited());
  nameBox.addEventListener("keydown", (event) => {
    if (!core || about) return;
    if (event.isComposing || event.keyCode === 229) {
      event.stopPropagation();  // the input method's own keys
      return;
    }
    NameBoxKey(event, false);
  });
  controlsLayer.addEventListener("keydown", (event) => {
    if (core && !about && nameBoxShown.shown && event.target === controlElements.get(nameBoxShown.ok))
      NameBoxKey(event, true);
  });

  // ---- The version-information window, inside the page over the window's middle, as the
  // desktop opens it over the main window; it takes every input until it closes.

  function OpenAbout() {
    if (about) return;
    // The about window takes the focus from the window, which hides its tooltip.
    HideTooltip();
    TooltipsSleep();
    core._hv_open_about();
    const box = document.createElement("div");
    box.id = "about";
    box.setAttribute("role", "dialog");
    box.setAttribute("aria-modal", "true");
    const aboutCanvas = document.createElement("canvas");
    aboutCanvas.width = core._hv_about_width();
    aboutCanvas.height = core._hv_about_height();
    aboutCanvas.setAttribute("aria-hidden", "true");
    const layer = document.createElement("div");
    layer.className = "controls";
    box.append(aboutCanvas, layer);
    frame.append(box);
    about = {box, canvas: aboutCanvas, layer, controls: new Map(), elements: new Map(),
             focusBefore: document.activeElement};
    const AboutPointer = (kind, event) => {
      event.stopPropagation();
      const [x, y] = PointAt(aboutCanvas, event);
      core._hv_about_pointer(kind, x, y, event.button);
      TakeAboutOutput();
    };
    aboutCanvas.addEventListener("pointermove", (event) => AboutPointer(0, event));
    aboutCanvas.addEventListener("pointerdown", (event) => {
      aboutCanvas.setPointerCapture(event.pointerId);
      if (event.pointerType !== "mouse") {
        const [x, y] = PointAt(aboutCanvas, event);
        core._hv_about_pointer(0, x, y, 0);
      }
      AboutPointer(1, event);
    });
    aboutCanvas.addEventListener("pointerup", (event) => AboutPointer(2, event));
    aboutCanvas.addEventListener("contextmenu", (event) => event.preventDefault());
    WatchAboutTooltips(aboutCanvas);
    TakeAboutOutput(true);
    PlaceAbout();
  }

  function PlaceAbout() {
    if (!about) return;
    const scale = shownFactor / (window.devicePixelRatio || 1);
    const left = Math.floor((canvas.width - about.canvas.width) / 2), top = Math.floor((canvas.height - about.canvas.height) / 2);
    about.box.style.left = `${left * scale}px`;
    about.box.style.top = `${top * scale}px`;
    about.canvas.style.width = `${about.canvas.width * scale}px`;
    about.canvas.style.height = `${about.canvas.height * scale}px`;
    for (const [id, control] of about.controls) PlaceElement(about.elements.get(id), control.place, scale);
  }

  function TakeAboutOutput(everything = false) {
    const output = JSON.parse(StringAt(core._hv_take_about_output(everything ? 1 : 0)));
    if (everything) about.box.setAttribute("aria-label", output.name);
    for (const control of output.controls) {
      if (Unmeasured(control) && FaceReady(control.font))
        MeasureText(control, (id, width, height) => core._hv_about_measured(id, width, height));
      about.controls.set(control.id, control);
      if (!about.elements.has(control.id)) {
        const element = MakeElement(control, () => {
          core._hv_about_accessible_press(control.id);
          TakeAboutOutput();
        });
        about.elements.set(control.id, element);
        about.layer.append(element);
      }
      DescribeElement(about.elements.get(control.id), control);
    }
    if (output.controls.length) PlaceAbout();
    for (const page of output.pages) window.open(page, "_blank", "noopener");
    if (output.close) {
      CloseAbout();
      return;
    }
    if (everything && about.elements.has(output.focus)) about.elements.get(output.focus).focus({preventScroll: true});
    PaintAbout();
  }

  function PaintAbout() {
    const width = about.canvas.width, height = about.canvas.height;
    const at = core._hv_paint_about();
    const pixels = new Uint8ClampedArray(core.HEAPU8.buffer, at, width * height * 4).slice();
    const context = about.canvas.getContext("2d");
    context.putImageData(new ImageData(pixels, width, height), 0, 0);
    DrawTexts(context, about.controls, (control) => control.shown);
  }

  function CloseAbout() {
    const focusBefore = about.focusBefore;
    HideTooltip();
    about.box.remove();
    about = null;
    // A screen reader is told again where the focus stands in the window.
    if (focusBefore instanceof HTMLElement && focusBefore.isConnected) focusBefore.focus({preventScroll: true});
  }

  function EndGame() {
    // Nothing runs after this, as on the desktop: the game's timers stop.
    gameTimers.forEach((running, timer) => ApplyTimerOrder([3, 0], timer));
    HideTooltip();
    frame.hidden = true;
    document.getElementById("ended").hidden = false;
    document.getElementById("playAgain").focus();
  }

  // The records as the model holds them, merged first with what storage holds now (another tab
  // may have stored a better time this one has not taken yet), into storage: each file only
  // where its bytes change, and a longer bestt.dat keeps what follows its numbers, as the
  // desktop's save does.
  function SaveRecords() {
    GiveStoredFiles(core._hv_merge_stored);
    for (const index of [0, 1]) {
      const at = core._hv_record_file(index);
      let bytes = new Uint8Array(core.HEAPU8.buffer, at, core._hv_record_file_size()).slice();
      const stored = StoredFile(index);
      if (index === 0 && stored && stored.length > bytes.length) {
        const longer = new Uint8Array(stored.length);
        longer.set(stored);
        longer.set(bytes);
        bytes = longer;
      }
      if (!stored || stored.length !== bytes.length || stored.some((b, i) => b !== bytes[i])) StoreFile(index, bytes);
    }
  }

  // The pointer at a canvas, in its layout pixels.
  function PointAt(target, event) {
    const box = target.getBoundingClientRect();
    return [Math.floor((event.clientX - box.left) * target.width / box.width),
            Math.floor((event.clientY - box.top) * target.height / box.height)];
  }

  function LayoutPoint(event) { return PointAt(canvas, event); }

  function Pointer(kind, event) {
    if (!core || about) return;
    const [x, y] = LayoutPoint(event);
    core._hv_pointer(kind, x, y, event.button, event.buttons);
    TakeOutput();
  }

  canvas.addEventListener("pointermove", (event) => {
    if (dragFrom) {
      const ratio = window.devicePixelRatio || 1;
      dragOffset = {x: dragFrom.offset.x + (event.clientX - dragFrom.pointer.x) * ratio,
                    y: dragFrom.offset.y + (event.clientY - dragFrom.pointer.y) * ratio};
      ShowAtFactor();
      return;
    }
    Pointer(0, event);
  });
  canvas.addEventListener("pointerdown", (event) => {
    if (about) return;
    if (folded) {
      folded = false;
      ShowAtFactor();
      return;
    }
    canvas.setPointerCapture(event.pointerId);
    pressedAt = {x: event.clientX, y: event.clientY};
    // A finger arrives where it touches, as a mouse moves there before it presses.
    if (event.pointerType !== "mouse") {
      const [x, y] = LayoutPoint(event);
      core._hv_pointer(0, x, y, 0, 0);
    }
    Pointer(1, event);
  });
  canvas.addEventListener("pointerup", (event) => {
    dragFrom = null;
    Pointer(2, event);
  });
  canvas.addEventListener("contextmenu", (event) => event.preventDefault());

  window.addEventListener("keydown", (event) => {
    if (!core || frame.hidden || event.defaultPrevented) return;
    // The page's own buttons take the keys while they hold the focus.
    if (event.target instanceof Element && event.target.closest("#recordsBar, #ended")) return;
    const mods = (event.shiftKey ? 1 : 0) | (event.ctrlKey ? 2 : 0) | (event.altKey ? 4 : 0) | (event.metaKey ? 8 : 0);
    const name = event.code === "NumpadEnter" ? "NumpadEnter" : event.key;
    const at = IntoModule(new TextEncoder().encode(name + "\0"), core._hv_bytes_buffer);
    // While the about window is open, it takes the keys alone.
    const taken = about ? core._hv_about_key(at) : core._hv_key(at, mods);
    core._hv_free_bytes(at);
    // F1 and Ctrl+Q are the game's own on every screen, also while it takes no keys: the browser
    // would open its help or end itself.
    const gamesOwn = name === "F1" || (event.ctrlKey && (name === "q" || name === "Q"));
    if (taken || about || gamesOwn) event.preventDefault();
    if (about) TakeAboutOutput(); else TakeOutput();
  });
  document.getElementById("playAgain").addEventListener("click", () => window.location.reload());

  // ---- Moving the record files in and out.

  function Download(index) {
    const bytes = StoredFile(index) || (() => {
      const at = core._hv_record_file(index);
      return new Uint8Array(core.HEAPU8.buffer, at, core._hv_record_file_size()).slice();
    })();
    const link = document.createElement("a");
    link.href = URL.createObjectURL(new Blob([bytes], {type: "application/octet-stream"}));
    link.download = kRecordFiles[index];
    link.click();
    setTimeout(() => URL.revokeObjectURL(link.href), 0);
  }

  async function Load(files) {
    for (const file of files) {
      const index = kRecordFiles.indexOf(file.name);
      if (index < 0) {
        ShowNote(`Only ${kRecordFiles.join(" and ")} can be loaded, not ${file.name}.`);
        continue;
      }
      StoreFile(index, new Uint8Array(await file.arrayBuffer()));
    }
    ReadRecords();
    TakeOutput();
  }

  document.getElementById("downloadBestT").addEventListener("click", () => core && Download(0));
  document.getElementById("downloadBestN").addEventListener("click", () => core && Download(1));
  const loadInput = document.getElementById("loadRecords");
  loadInput.addEventListener("change", async () => {
    if (core) await Load([...loadInput.files]);
    loadInput.value = "";
  });
  // Another tab of the page wrote the records: this one takes them as they now are.
  window.addEventListener("storage", (event) => {
    if (core && kStorageNames.includes(event.key)) {
      ReadRecords();
      TakeOutput();
    }
  });

  // ---- Start.

  async function Start() {
    // The faces load meanwhile: the title draws no text of theirs, and the first frame does not wait.
    const faces = LoadFaces();
    const [module, sheets] = await Promise.all([HalvoraCore(), Promise.all(kSheetFiles.map(DecodedSheet))]);
    core = module;
    // Where the desktop reloads its files (a deal, a game's end), the module asks for storage.
    core.reloadRecords = () => GiveStoredFiles(core._hv_reload_records);
    sheets.forEach((sheet, index) => {
      const at = IntoModule(sheet.data, core._hv_sheet_buffer);
      if (!core._hv_take_sheet(index, at, sheet.width, sheet.height))
        throw new Error(`assets/${kSheetFiles[index]}: a picture of ${sheet.width} x ${sheet.height} is not that sheet`);
    });
    if (!Storage()) ShowNote("The records cannot be kept: this browser refuses the page its storage.");
    ReadRecords();
    const seed = crypto.getRandomValues(new Uint32Array(2));
    core._hv_open_window(seed[0], seed[1]);
    TakeOutput(true);
    windowOpen = true;
    // The first whole picture is on the canvas: the page's benchmark times its start by this.
    performance.mark("first-whole-frame");
    // Started: every text in its face too, so that what follows finds each text measured.
    await faces;
    document.documentElement.dataset.started = "yes";
  }

  Start().catch((failure) => {
    ShowNote(`The game cannot start: ${failure.message || failure}`);
    console.error(failure);
  });
})();
