# Runs puzzlegen unless the database beside its hash stamp was made from the same inputs.
# Arguments: GENERATOR, LEVELS, DB, SEED, INPUTS ("|"-separated files), STAMP (this tree's stamp).
string(REPLACE "|" ";" inputs "${INPUTS}")
set(digest "seed=${SEED}\n")
foreach(f ${inputs})
  file(SHA256 ${f} h)
  get_filename_component(name ${f} NAME)
  string(APPEND digest "${name}=${h}\n")
endforeach()
string(SHA256 key "${digest}")

set(db_stamp ${DB}.stamp)
set(current "")
if(EXISTS ${DB} AND EXISTS ${db_stamp})
  file(READ ${db_stamp} current)
  string(STRIP "${current}" current)
endif()

if(NOT current STREQUAL key)
  file(REMOVE ${db_stamp})
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0 ${GENERATOR} --levels ${LEVELS} --out ${DB} --seed ${SEED}
    RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "puzzlegen failed (${rc})")
  endif()
  file(WRITE ${db_stamp} "${key}\n")
else()
  message(STATUS "puzzles.db is up to date")
endif()
file(WRITE ${STAMP} "${key}\n")
