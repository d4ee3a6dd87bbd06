# Writes files into C++ source at build time, for a program that has no
# disk of its own to read them from at run time (the web pages):
#   cmake -DKIND=font -DINPUT=<psf or psf.gz> -DOUTPUT=<cpp> -P embed_files.cmake
#     the console font, uncompressed, as BuiltInFont();
#   cmake -DKIND=drive -DINPUT=<file|file...> -DOUTPUT=<cpp> -P embed_files.cmake
#     the files drive C: starts with, under their own names and with their
#     modification times, as BuiltInDriveFiles().

# The bytes of a file as the items of a C++ array.
function(array_items path result)
  file(READ "${path}" hex HEX)
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," items "${hex}")
  string(REGEX REPLACE "(0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,)"
         "\\1\n" items "${items}")
  set(${result} "${items}" PARENT_SCOPE)
endfunction()

set(text "// Made at build time by tools/embed_files.cmake.\n\n#include \"platform/host/web/built_in_files.h\"\n\n")
if(KIND STREQUAL "font")
  set(font "${INPUT}")
  if(INPUT MATCHES "\\.gz$")
    set(font "${OUTPUT}.psf")
    execute_process(COMMAND gzip -dc "${INPUT}" OUTPUT_FILE "${font}" RESULT_VARIABLE failed)
    if(failed)
      message(FATAL_ERROR "cannot uncompress the console font ${INPUT}")
    endif()
  endif()
  array_items("${font}" items)
  string(APPEND text "namespace {\n\nconstexpr std::uint8_t Font[] = {\n${items}};\n\n}  // namespace\n\n"
         "std::span<const std::uint8_t> BuiltInFont() { return Font; }\n")
elseif(KIND STREQUAL "drive")
  set(entries "")
  set(count 0)
  string(APPEND text "namespace {\n\n")
  string(REPLACE "|" ";" paths "${INPUT}")
  foreach(path IN LISTS paths)
    array_items("${path}" items)
    get_filename_component(name "${path}" NAME)
    file(TIMESTAMP "${path}" stamp "%Y;%m;%d;%H;%M;%S")
    set(fields "")
    foreach(field IN LISTS stamp)
      string(REGEX REPLACE "^0([0-9])" "\\1" field "${field}")
      list(APPEND fields "${field}")
    endforeach()
    list(JOIN fields ", " fields)
    string(APPEND text "constexpr std::uint8_t File${count}[] = {\n${items}};\n\n")
    string(APPEND entries "    {\"${name}\", File${count}, {${fields}}},\n")
    math(EXPR count "${count} + 1")
  endforeach()
  if(count EQUAL 0)
    string(APPEND text "}  // namespace\n\nstd::span<const BuiltInFile> BuiltInDriveFiles() { return {}; }\n")
  else()
    string(APPEND text "const BuiltInFile Files[] = {\n${entries}};\n\n}  // namespace\n\n"
           "std::span<const BuiltInFile> BuiltInDriveFiles() { return Files; }\n")
  endif()
else()
  message(FATAL_ERROR "KIND is font or drive")
endif()
file(WRITE "${OUTPUT}" "${text}")
