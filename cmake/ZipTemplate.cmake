# Packs one Word template from its folder of parts (resources/templates/NAME)
# into OUT: "[Content_Types].xml" first, then the other parts in sorted
# order, every entry with the same fixed time, so that the same parts always
# give the same bytes (the time is read in UTC, whatever the zone of the
# machine). The result is read-only.
file(GLOB_RECURSE parts RELATIVE ${DIR} ${DIR}/*)
list(SORT parts)
list(REMOVE_ITEM parts "[Content_Types].xml")
list(PREPEND parts "[Content_Types].xml")
string(REPLACE ";" "\n" listing "${parts}")
get_filename_component(outdir ${OUT} DIRECTORY)
file(MAKE_DIRECTORY ${outdir})
set(list_file ${OUT}.parts)
file(WRITE ${list_file} "${listing}\n")
file(REMOVE ${OUT}.tmp)
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env TZ=UTC
          ${CMAKE_COMMAND} -E tar cf ${OUT}.tmp --format=zip "--mtime=1980-01-02 00:00:00 UTC" --files-from=${list_file}
  WORKING_DIRECTORY ${DIR}
  RESULT_VARIABLE result)
file(REMOVE ${list_file})
if(NOT result EQUAL 0)
  file(REMOVE ${OUT}.tmp)
  message(FATAL_ERROR "Cannot pack the template ${DIR}")
endif()
file(CHMOD ${OUT}.tmp PERMISSIONS OWNER_READ GROUP_READ WORLD_READ)
file(RENAME ${OUT}.tmp ${OUT})
