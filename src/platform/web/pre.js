// The engine's side of the page, run inside the game's script before it starts.

// The data folder (settings and progress) lives in the browser's IndexedDB. Its files are read in
// before the game starts and written back whole after each save (Host::Persist), one write at a time.
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
    var folder = '/home/web_user/.local/share/chainpop';
    FS.mkdirTree(folder);
    FS.mount(IDBFS, {}, folder);
    addRunDependency('chainpop-data');
    FS.syncfs(true, function (error) {
        if (error) console.error('chainpop: the saved progress could not be read: ' + error);
        removeRunDependency('chainpop-data');
    });
});

(function () {
    var writing = false;
    var again = false;
    function write() {
        writing = true;
        again = false;
        FS.syncfs(false, function (error) {
            if (error) console.error('chainpop: progress could not be stored: ' + error);
            writing = false;
            stored += 1;
            if (again) write();
        });
    }
    var stored = 0;
    Module.chainpopPersist = function () {
        if (writing) again = true;
        else write();
    };
    Module.chainpopStorage = {
        stored: function () { return stored; },
        storing: function () { return writing; }
    };
})();

// Browsers start sound only after the player touches the page: resume every OpenAL context then.
(function () {
    function resume() {
        if (typeof AL === 'undefined' || !AL.contexts) return;
        for (var id in AL.contexts) {
            var context = AL.contexts[id];
            if (context && context.audioCtx && context.audioCtx.state === 'suspended') context.audioCtx.resume();
        }
    }
    ['pointerdown', 'touchend', 'mousedown', 'keydown'].forEach(function (name) {
        window.addEventListener(name, resume, true);
    });
})();

// The game asks for fullscreen in its frame, after the tap that asked for it has been handled, so
// Emscripten would hold the request back to the next touch. Browsers allow it for a few seconds after
// any gesture (the page's user activation): take that as leave to go fullscreen at once.
Module.preRun.push(function () {
    if (typeof JSEvents === 'undefined' || !navigator.userActivation) return;
    var inHandler = JSEvents.canPerformEventHandlerRequests;
    JSEvents.canPerformEventHandlerRequests = function () {
        return navigator.userActivation.isActive || inHandler.call(JSEvents);
    };
});

// The game's state, as --dump-state writes it, at the current frame: for tests and tools.
Module.onRuntimeInitialized = (function (previous) {
    return function () {
        window.chainpop = {
            state: function () {
                return JSON.parse(UTF8ToString(_chainpop_state()));
            },
            // How many copies to IndexedDB finished, and whether one is under way.
            get stored() { return Module.chainpopStorage.stored(); },
            storing: function () { return Module.chainpopStorage.storing(); }
        };
        if (previous) previous();
    };
})(Module.onRuntimeInitialized);
