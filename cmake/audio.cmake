# Music and sound effects. Every tune (assets/Music/NAME.tune) and every effect
# (assets/Sounds/NAME.sfx) is rendered to ${VALDORRA_ASSET_OUT}/Music/NAME.ogg and
# ${VALDORRA_ASSET_OUT}/Sounds/NAME.ogg by the tools in tools/audio; docs/audio.md describes both
# formats. A changed source re-renders only its own file; a changed renderer re-renders its kind.
#
# Include after VALDORRA_ASSET_OUT is set. Defines the target valdorra_audio (part of ALL) and the
# tests audio_loudness (the rendered files) and audio_tools (the renderers themselves).

if(NOT DEFINED VALDORRA_ASSET_OUT)
  message(FATAL_ERROR "cmake/audio.cmake: set VALDORRA_ASSET_OUT (the build's asset folder) before including it")
endif()

get_filename_component(VALDORRA_AUDIO_ROOT "${CMAKE_CURRENT_LIST_DIR}/.." ABSOLUTE)
set(VALDORRA_SOUNDFONT "/usr/share/sounds/sf2/FluidR3_GM.sf2" CACHE FILEPATH
    "General MIDI soundfont the tunes are rendered with (Debian package fluid-soundfont-gm)")

find_package(Python3 COMPONENTS Interpreter)
find_program(VALDORRA_FLUIDSYNTH fluidsynth)
find_program(VALDORRA_SOX sox)
find_program(VALDORRA_OGGENC oggenc)

set(_audio_missing "")
if(NOT Python3_Interpreter_FOUND)
  list(APPEND _audio_missing "python3 (package python3)")
endif()
if(NOT VALDORRA_FLUIDSYNTH)
  list(APPEND _audio_missing "fluidsynth (package fluidsynth)")
endif()
if(NOT VALDORRA_SOX)
  list(APPEND _audio_missing "sox (packages sox, libsox-fmt-base)")
endif()
if(NOT VALDORRA_OGGENC)
  list(APPEND _audio_missing "oggenc (package vorbis-tools)")
endif()
if(NOT EXISTS "${VALDORRA_SOUNDFONT}")
  list(APPEND _audio_missing "the soundfont ${VALDORRA_SOUNDFONT} (package fluid-soundfont-gm)")
endif()
if(_audio_missing)
  list(JOIN _audio_missing ", " _audio_missing_text)
  message(FATAL_ERROR
    "The music and sound effects cannot be built: missing ${_audio_missing_text}.\n"
    "On Debian: apt-get install fluidsynth fluid-soundfont-gm sox libsox-fmt-base vorbis-tools")
endif()

set(_audio_tools "${VALDORRA_AUDIO_ROOT}/tools/audio")
set(_audio_work "${CMAKE_BINARY_DIR}/audio-work")
set(_music_tools "${_audio_tools}/render_music.py" "${_audio_tools}/score.py" "${_audio_tools}/gm.py"
                 "${_audio_tools}/soxtools.py")
set(_sfx_tools "${_audio_tools}/render_sfx.py" "${_audio_tools}/soxtools.py")

file(GLOB _tunes CONFIGURE_DEPENDS "${VALDORRA_AUDIO_ROOT}/assets/Music/*.tune")
file(GLOB _effects CONFIGURE_DEPENDS "${VALDORRA_AUDIO_ROOT}/assets/Sounds/*.sfx")

set(_audio_outputs "")
foreach(_src IN LISTS _tunes)
  get_filename_component(_name "${_src}" NAME_WLE)
  set(_out "${VALDORRA_ASSET_OUT}/Music/${_name}.ogg")
  add_custom_command(
    OUTPUT "${_out}"
    COMMAND "${Python3_EXECUTABLE}" "${_audio_tools}/render_music.py" "${_src}" "${_out}"
            --soundfont "${VALDORRA_SOUNDFONT}" --work "${_audio_work}/Music/${_name}"
    DEPENDS "${_src}" ${_music_tools}
    COMMENT "Rendering Music/${_name}"
    VERBATIM)
  list(APPEND _audio_outputs "${_out}")
endforeach()

foreach(_src IN LISTS _effects)
  get_filename_component(_name "${_src}" NAME_WLE)
  set(_out "${VALDORRA_ASSET_OUT}/Sounds/${_name}.ogg")
  add_custom_command(
    OUTPUT "${_out}"
    COMMAND "${Python3_EXECUTABLE}" "${_audio_tools}/render_sfx.py" "${_src}" "${_out}"
            --work "${_audio_work}/Sounds/${_name}"
    DEPENDS "${_src}" ${_sfx_tools}
    COMMENT "Rendering Sounds/${_name}"
    VERBATIM)
  list(APPEND _audio_outputs "${_out}")
endforeach()

add_custom_target(valdorra_audio ALL DEPENDS ${_audio_outputs})

enable_testing()
add_test(NAME audio_loudness
         COMMAND "${Python3_EXECUTABLE}" "${VALDORRA_AUDIO_ROOT}/tests/audio/loudness.py" "${VALDORRA_ASSET_OUT}")
add_test(NAME audio_tools
         COMMAND "${Python3_EXECUTABLE}" -m unittest discover -s "${VALDORRA_AUDIO_ROOT}/tests/audio" -p "test_*.py")
