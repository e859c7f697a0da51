# Writes the build's identity for replays (engine/app/replay.h) into OUT, a C++ source:
#   cmake -DSOURCE=<repository> -DOUT=<file.cpp> -P cmake/build_id.cmake
# The id is a hash of everything the game's behaviour is made of: the engine's and the game's C++
# sources and every asset source (scenes, templates, story scripts, tables, pictures, scores). A
# replay only replays faithfully on a build made of the same files, whatever the compiler or build
# type. The commit (with "-dirty" when those files differ from it) is kept beside it, so that a
# replay from another build can say which commit to check out.
#
# Run at every build; OUT is rewritten only when its text changes, so nothing relinks otherwise.
file(GLOB_RECURSE files RELATIVE ${SOURCE} ${SOURCE}/engine/* ${SOURCE}/game/* ${SOURCE}/assets/*)
list(SORT files)
set(manifest "")
foreach(f ${files})
  file(SHA256 ${SOURCE}/${f} h)
  string(APPEND manifest "${f} ${h}\n")
endforeach()
string(SHA256 id "${manifest}")
string(SUBSTRING ${id} 0 16 id)

set(commit "unknown")
find_program(GIT git)
if(GIT)
  execute_process(COMMAND ${GIT} -C ${SOURCE} rev-parse --short=12 HEAD OUTPUT_VARIABLE head
                  OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET RESULT_VARIABLE rc)
  if(rc EQUAL 0 AND head)
    set(commit ${head})
    execute_process(COMMAND ${GIT} -C ${SOURCE} status --porcelain -- engine game assets OUTPUT_VARIABLE changes
                    ERROR_QUIET)
    if(changes)
      string(APPEND commit "-dirty")
    endif()
  endif()
endif()

set(text "// Written by cmake/build_id.cmake at build time.\n#include \"app/replay.h\"\n\nnamespace eng {\n\n")
string(APPEND text "const char* BuildId() { return \"${id}\"; }\n")
string(APPEND text "const char* BuildCommit() { return \"${commit}\"; }\n\n}  // namespace eng\n")
set(old "")
if(EXISTS ${OUT})
  file(READ ${OUT} old)
endif()
if(NOT old STREQUAL text)
  file(WRITE ${OUT} "${text}")
endif()
