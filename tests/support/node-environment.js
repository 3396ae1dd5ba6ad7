// The tests built for node read the environment ctest hands them (HOME, TMPDIR, the assets folder),
// as the native ones do; a page's own environment is a fixed one of emscripten's.
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
    Object.assign(ENV, process.env);
});
