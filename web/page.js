// The page's front end: it hands the sheets to the module as the browser decodes them, shows the
// window's picture at a whole factor, and keeps the record files in the browser's storage.
"use strict";

(() => {
  // In the order the module takes them (web_module.cpp).
  const kSheetFiles = ["cpic.png", "bpic.png", "MsgP.png", "OkP.png", "Title.png", "caption.png", "icon.png"];
  const kRecordFiles = ["bestt.dat", "bestn.dat"];
  const kStorageNames = kRecordFiles.map((file) => "halvora/" + file);

  const canvas = document.getElementById("window");
  const stage = document.getElementById("stage");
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

  // Copies bytes into the module's memory at a buffer it made for them.
  function IntoModule(bytes, makeBuffer) {
    const at = makeBuffer(bytes.length);
    core.HEAPU8.set(bytes, at);
    return at;
  }

  // The records from storage, read by the records' own format code.
  function ReadRecords() {
    const files = [0, 1].map(StoredFile);
    const places = files.map((bytes) => (bytes ? IntoModule(bytes, core._hv_bytes_buffer) : 0));
    core._hv_read_records(places[0], files[0] ? files[0].length : 0, places[1], files[1] ? files[1].length : 0);
  }

  function PaintWindow() {
    const width = core._hv_window_width(), height = core._hv_window_height();
    const at = core._hv_paint_window();
    if (!at) return;
    const pixels = new Uint8ClampedArray(core.HEAPU8.buffer, at, width * height * 4).slice();
    canvas.getContext("2d").putImageData(new ImageData(pixels, width, height), 0, 0);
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
    canvas.style.left = `${Math.max(0, Math.floor((roomWidth - width) / 2)) / ratio}px`;
    canvas.style.top = `${Math.max(0, Math.floor((roomHeight - height) / 2)) / ratio}px`;
    canvas.dataset.factor = String(shownFactor);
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
    PaintWindow();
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
      PaintWindow();
    }
  });

  // ---- Start.

  async function Start() {
    const module = await HalvoraCore();
    const sheets = await Promise.all(kSheetFiles.map(DecodedSheet));
    core = module;
    sheets.forEach((sheet, index) => {
      const at = IntoModule(sheet.data, core._hv_sheet_buffer);
      if (!core._hv_take_sheet(index, at, sheet.width, sheet.height))
        throw new Error(`assets/${kSheetFiles[index]}: a picture of ${sheet.width} x ${sheet.height} is not that sheet`);
    });
    if (!Storage()) ShowNote("The records cannot be kept: this browser refuses the page its storage.");
    ReadRecords();
    PaintWindow();
    document.documentElement.dataset.started = "yes";
  }

  Start().catch((failure) => {
    ShowNote(`The game cannot start: ${failure.message || failure}`);
    console.error(failure);
  });
})();
