# cmake -DRECIPES=<recipes.txt> -DOUT_DIR=<folder> -DSOX=<sox> -DSTAMP=<file> -P MakeSounds.cmake
#
# Makes every sound of the recipe file with sox, started with an argument list
# (no shell). The sounds live in the source tree and are shared by every build
# tree, so each keeps the hash of its recipe in <Name>.hash and is only made
# again when its recipe changes. sox runs in repeatable mode (-R), so the same
# recipe always gives the same file. Every sound is 22,050 Hz, mono, 16-bit:
# the format the sound kit opens the mixer at (platform/audio/SoundKit.cpp),
# so that the game loads them without converting them.

file(STRINGS ${RECIPES} lines)
# Several build trees may make sounds into this folder at once: each works
# on temporary files of its own and renames the result into place.
string(RANDOM LENGTH 8 run)
set(made 0)
foreach(line IN LISTS lines)
  if(line MATCHES "^[ \t]*(#.*)?$")
    continue()
  endif()
  if(NOT line MATCHES "^([A-Za-z0-9_]+)[ \t]*=[ \t]*(.+)$")
    message(FATAL_ERROR "${RECIPES}: cannot read the recipe line: ${line}")
  endif()
  set(name ${CMAKE_MATCH_1})
  set(recipe "${CMAKE_MATCH_2}")
  string(SHA256 hash "sound-recipe-1 ${recipe}")
  set(out ${OUT_DIR}/${name}.wav)
  set(hash_file ${OUT_DIR}/${name}.hash)
  if(EXISTS ${out} AND EXISTS ${hash_file})
    file(READ ${hash_file} old_hash)
    if(old_hash STREQUAL "${hash}")
      continue()
    endif()
  endif()

  string(REPLACE "+" ";" parts "${recipe}")
  set(part_files "")
  set(index 0)
  foreach(part IN LISTS parts)
    separate_arguments(args UNIX_COMMAND "${part}")
    list(POP_FRONT args channels)
    set(part_file ${OUT_DIR}/${name}.part${index}.${run}.tmp.wav)
    execute_process(
      COMMAND ${SOX} -R -c ${channels} -r 44100 -n -b 16 -c 1 ${part_file} ${args} rate 22050
      RESULT_VARIABLE rc ERROR_VARIABLE err)
    if(NOT rc EQUAL 0)
      message(FATAL_ERROR "${RECIPES}: sox failed on ${name}: ${err}")
    endif()
    list(APPEND part_files ${part_file})
    math(EXPR index "${index} + 1")
  endforeach()
  set(temp ${OUT_DIR}/${name}.${run}.tmp.wav)
  execute_process(COMMAND ${SOX} -R ${part_files} ${temp} RESULT_VARIABLE rc ERROR_VARIABLE err)
  file(REMOVE ${part_files})
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${RECIPES}: sox could not join the parts of ${name}: ${err}")
  endif()
  file(RENAME ${temp} ${out})
  file(WRITE ${hash_file}.${run}.tmp "${hash}")
  file(RENAME ${hash_file}.${run}.tmp ${hash_file})
  math(EXPR made "${made} + 1")
endforeach()
if(made GREATER 0)
  message(STATUS "Made ${made} sound(s) in ${OUT_DIR}")
endif()
file(WRITE ${STAMP} "ok\n")
