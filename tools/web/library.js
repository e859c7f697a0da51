// JavaScript that SDL2's Emscripten code calls from its inline scripts, brought into index.js
// (emcc --js-library; Emscripten's own SDL2 port asks for the same two).
mergeInto(LibraryManager.library, {
  valdorra_sdl2_needs__deps: ['$autoResumeAudioContext', '$dynCall'],
  valdorra_sdl2_needs: function () {},
});
