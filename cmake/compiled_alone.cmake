# The sources compiled on their own rather than in a batch with the others
# of their target.
set(krv_compiled_alone
  # Each gives a file-scope name (in an unnamed namespace) that another
  # source of its target gives too.
  packview/formats/avatar.cpp
  packview/formats/character_stream.cpp
  packview/formats/ice_draw.cpp
  packview/formats/pcboard.cpp
  packview/formats/xbin.cpp
  packview/shell/art_play.cpp
  packview/shell/play_art_file.cpp
  packview/shell/viewer.cpp
  platform/dos/dos_names.cpp
  platform/host/drives/name_tree.cpp
  platform/seam/front_end.cpp
  tests/e2e/standard_streams_test.cpp
  tests/effects/title_screen_test.cpp
  tests/host/window_keys_test.cpp
  tests/render/vga_font_test.cpp
  tests/sauce/sauce_font_test.cpp
  tests/sauce/sauce_info_test.cpp
  tests/shell/play_art_file_test.cpp
  tests/terminal/art_sizes_test.cpp
  tests/terminal/paced_terminal_test.cpp
  tests/terminal/small_terminal_test.cpp
  tests/terminal/terminal_description_test.cpp
  tests/terminal/terminal_test.cpp
  # Terminfo's header defines macros named as common words (lines,
  # columns), which would rewrite the sources after it.
  platform/host/terminal/terminal_description.cpp
  # The command lines and the sources that read them: they call what only
  # the programs link, which a test linking a neighbour of theirs in a
  # batch would need too.
  appgen/command_line.cpp
  packview/shell/command_line.cpp
  packview/shell/draw_pictures.cpp
  packview/shell/piece_list.cpp
)
list(TRANSFORM krv_compiled_alone PREPEND ${CMAKE_SOURCE_DIR}/)

# A source's properties belong to the folder whose list makes its target:
# they are set in every folder once all are read.
function(krv_folders_below folder result)
  get_property(below DIRECTORY ${folder} PROPERTY SUBDIRECTORIES)
  set(folders ${folder})
  foreach(sub IN LISTS below)
    krv_folders_below(${sub} sub_folders)
    list(APPEND folders ${sub_folders})
  endforeach()
  set(${result} ${folders} PARENT_SCOPE)
endfunction()
function(krv_compile_alone)
  krv_folders_below(${CMAKE_SOURCE_DIR} folders)
  set_source_files_properties(${krv_compiled_alone} DIRECTORY ${folders}
    PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
endfunction()
cmake_language(DEFER CALL krv_compile_alone)
