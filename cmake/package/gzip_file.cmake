# cmake -DIN=file -DOUT=file.gz -P gzip_file.cmake: IN compressed as Debian
# wants its manual pages and changelogs, at the most and with neither a
# name nor a time in the header, so that a build makes the same bytes.
execute_process(COMMAND gzip -9 -n -c ${IN} OUTPUT_FILE ${OUT} RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "gzip ${IN}: ${failed}")
endif()
