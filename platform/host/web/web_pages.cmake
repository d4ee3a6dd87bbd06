# The web pages (the build with Emscripten, tools/build_web): each program
# as <program>.html with its .js and .wasm in KRV_WEB_DIR, the files of its
# drive C: built in, and index.html linking them.
set(KRV_WEB_DIR ${CMAKE_BINARY_DIR}/pages CACHE PATH "Where the web pages go")
set(web_generated ${CMAKE_BINARY_DIR}/generated/web)

# krv_web_page(program TITLE title [PACKS] [FILES file...]): the program's
# page, with the files drive C: holds when it starts; with PACKS, a pack
# dropped on the page or named by ?pack= is browsed in art mode instead.
function(krv_web_page program)
  cmake_parse_arguments(PARSE_ARGV 1 page "PACKS" "TITLE" "FILES")
  set(drive_source ${web_generated}/${program}_drive.cpp)
  string(REPLACE ";" "|" inputs "${page_FILES}")
  add_custom_command(
    OUTPUT ${drive_source}
    COMMAND ${CMAKE_COMMAND} "-DINPUT=${inputs}" -DKIND=drive -DOUTPUT=${drive_source}
            -P ${CMAKE_SOURCE_DIR}/tools/embed_files.cmake
    DEPENDS ${page_FILES} ${CMAKE_SOURCE_DIR}/tools/embed_files.cmake
    COMMENT "Building drive C: of ${program} in" VERBATIM)
  add_library(${program}_drive OBJECT ${drive_source})
  target_link_libraries(${program}_drive PRIVATE krv_host)
  target_link_libraries(${program} ${program}_drive)
  set(KRV_PAGE_TITLE "${page_TITLE}")
  set(KRV_PAGE_PACKS no)
  if(page_PACKS)
    set(KRV_PAGE_PACKS yes)
  endif()
  set(KRV_PAGE_SCRIPT "${program}.js")
  configure_file(${CMAKE_SOURCE_DIR}/platform/host/web/web_page.html ${KRV_WEB_DIR}/${program}.html @ONLY)
  set_target_properties(${program} PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY ${KRV_WEB_DIR})
endfunction()

file(GLOB demo_pack CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/demo/*.KRV)
krv_web_page(packview TITLE "Korvane packview" PACKS FILES ${demo_pack})
krv_web_page(appgen TITLE "Korvane appgen")
configure_file(${CMAKE_SOURCE_DIR}/platform/host/web/web_index.html ${KRV_WEB_DIR}/index.html COPYONLY)

# The build's own tool runs under Node, on the build machine's files.
target_link_options(art_source PRIVATE -sNODERAWFS=1 -sALLOW_MEMORY_GROWTH=1)
