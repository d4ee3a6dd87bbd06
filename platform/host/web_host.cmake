# The host in a web page (the build with Emscripten, tools/build_web): the
# web front-end, drive C: in memory and the renderer with the console font
# built in, as krv_host, so that the programs link it as they link the
# native one. Included by platform/CMakeLists.txt in place of the native
# host; the pages themselves are made in web_pages.cmake.
set(KRV_FONT_FILE /usr/share/consolefonts/default8x16.psf.gz CACHE FILEPATH
    "The console font built into the pages (PSF, plain or gzip-compressed); KRV_FONT overrides it")
if(DEFINED ENV{KRV_FONT} AND NOT "$ENV{KRV_FONT}" STREQUAL "")
  set(KRV_FONT_FILE $ENV{KRV_FONT} CACHE FILEPATH "" FORCE)
endif()
set(font_source ${CMAKE_CURRENT_BINARY_DIR}/generated/built_in_font.cpp)
add_custom_command(
  OUTPUT ${font_source}
  COMMAND ${CMAKE_COMMAND} -DKIND=font -DINPUT=${KRV_FONT_FILE} -DOUTPUT=${font_source}
          -P ${CMAKE_SOURCE_DIR}/tools/embed_files.cmake
  DEPENDS ${KRV_FONT_FILE} ${CMAKE_SOURCE_DIR}/tools/embed_files.cmake
  COMMENT "Building the console font in" VERBATIM)

add_library(krv_host STATIC
  host/frame_pacing.cpp
  host/host_mouse.cpp
  host/memory_drive.cpp
  host/real_time_front_end.cpp
  host/screen_frames.cpp
  host/screen_render.cpp
  host/terminal_keys.cpp
  host/typed_keys.cpp
  host/vga_font.cpp
  host/web_drive.cpp
  host/web_front_end.cpp
  host/web_host.cpp
  host/web_host_paths.cpp
  host/web_keys.cpp
  host/window_layout.cpp
  ${font_source}
)
target_link_libraries(krv_host PUBLIC krv_pc)
# The programs' blocking waits become yields to the browser through
# Asyncify; web_page.js is the page's side of the front-end, web_zip.js
# unpacks the packs given to the page.
set(page_scripts ${CMAKE_CURRENT_SOURCE_DIR}/host/web_zip.js ${CMAKE_CURRENT_SOURCE_DIR}/host/web_page.js)
target_link_options(krv_host INTERFACE
  -sASYNCIFY -sASYNCIFY_STACK_SIZE=65536 -sALLOW_MEMORY_GROWTH=1 -sENVIRONMENT=web
  "SHELL:--pre-js ${CMAKE_CURRENT_SOURCE_DIR}/host/web_zip.js"
  "SHELL:--pre-js ${CMAKE_CURRENT_SOURCE_DIR}/host/web_page.js")
set_property(TARGET krv_host APPEND PROPERTY INTERFACE_LINK_DEPENDS ${page_scripts})
