// The page's side of the browser backend (src/platform/web_backend.cpp): thin
// calls into the page object that web/vexlor-page.js puts on Module.
// vexlor_sleep and vexlor_wait_for_key suspend the game (ASYNCIFY) and give
// the browser its turn.
mergeInto(LibraryManager.library, {
  vexlor_open_screen: function () {
    return Module['vexlorPage'].openScreen() ? 0 : 1;
  },
  vexlor_present: function (rgb, width, height) {
    Module['vexlorPage'].present(HEAPU8.subarray(rgb, rgb + width * height * 3), width, height);
  },
  vexlor_take_keys: function (bytes, capacity) {
    var keys = Module['vexlorPage'].takeKeys(capacity);
    HEAPU8.set(keys, bytes);
    return keys.length;
  },
  vexlor_take_pointer_events: function (fields, capacity) {
    var taken = Module['vexlorPage'].takePointerEvents(capacity);
    HEAP32.set(taken, fields >> 2);
    return taken.length / 5;
  },
  vexlor_text_entry: function (active, digitsOnly) {
    Module['vexlorPage'].textEntry(active !== 0, digitsOnly !== 0);
  },
  vexlor_take_break: function () {
    return Module['vexlorPage'].takeBreak() ? 1 : 0;
  },
  vexlor_sleep: function (milliseconds) {
    return Asyncify.handleSleep(function (wakeUp) {
      Module['vexlorPage'].sleep(milliseconds, function () { wakeUp(0); });
    });
  },
  vexlor_wait_for_key: function () {
    return Asyncify.handleSleep(function (wakeUp) {
      Module['vexlorPage'].waitForKey(function () { wakeUp(0); });
    });
  },
  vexlor_set_waiting: function (waiting) {
    Module['vexlorPage'].setWaiting(waiting !== 0);
  },
  vexlor_tone: function (hertz) {
    Module['vexlorPage'].tone(hertz);
  },
  vexlor_store_files: function () {
    Module['vexlorPage'].storeFiles();
  },
  vexlor_game_ended: function (status) {
    Module['vexlorPage'].gameEnded(status);
  },
});
