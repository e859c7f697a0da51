# Turns the text sources of assets/ into the files the game loads, in ${VALDORRA_ASSET_OUT}:
# pictures (SVG → PNG at 1.5 pixels per unit, through rsvg-convert), and scenes, templates and story
# scripts (copied). Music and effects have their own rules (cmake/audio.cmake).
find_program(RSVG_CONVERT rsvg-convert)
if(NOT RSVG_CONVERT)
  message(FATAL_ERROR "rsvg-convert is missing: run tools/setup.sh (Debian package librsvg2-bin)")
endif()

file(GLOB_RECURSE VALDORRA_SVGS CONFIGURE_DEPENDS RELATIVE ${CMAKE_SOURCE_DIR}/assets ${CMAKE_SOURCE_DIR}/assets/*.svg)
file(GLOB_RECURSE VALDORRA_COPIED CONFIGURE_DEPENDS RELATIVE ${CMAKE_SOURCE_DIR}/assets
     ${CMAKE_SOURCE_DIR}/assets/Scenes/*.json ${CMAKE_SOURCE_DIR}/assets/Prefab/*.json
     ${CMAKE_SOURCE_DIR}/assets/Data/*.tsv ${CMAKE_SOURCE_DIR}/assets/Config/*.json)

set(VALDORRA_ASSET_FILES)
foreach(svg ${VALDORRA_SVGS})
  string(REGEX REPLACE "\\.svg$" ".png" png ${svg})
  set(out ${VALDORRA_ASSET_OUT}/${png})
  get_filename_component(dir ${out} DIRECTORY)
  add_custom_command(OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${dir}
    COMMAND ${RSVG_CONVERT} --zoom=1.5 --format=png --output=${out} ${CMAKE_SOURCE_DIR}/assets/${svg}
    DEPENDS ${CMAKE_SOURCE_DIR}/assets/${svg}
    COMMENT "Picture ${png}" VERBATIM)
  list(APPEND VALDORRA_ASSET_FILES ${out})
endforeach()
foreach(f ${VALDORRA_COPIED})
  set(out ${VALDORRA_ASSET_OUT}/${f})
  add_custom_command(OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/assets/${f} ${out}
    DEPENDS ${CMAKE_SOURCE_DIR}/assets/${f} VERBATIM)
  list(APPEND VALDORRA_ASSET_FILES ${out})
endforeach()
add_custom_target(valdorra_assets ALL DEPENDS ${VALDORRA_ASSET_FILES})
