# Plays one script in a fresh data folder: cmake -DCHIMERA=BIN -DSCRIPT=FILE -DDATA_DIR=DIR -P
# With -DPEER=DIR (the nrbf peer), the save file left behind must read the same through the
# runtime's own serializer as through ours.
get_filename_component(fixtures ${SCRIPT} DIRECTORY)
get_filename_component(name ${SCRIPT} NAME_WE)
file(REMOVE_RECURSE ${DATA_DIR})
file(MAKE_DIRECTORY ${DATA_DIR})
file(GLOB saves ${fixtures}/${name}.data/*.json)
foreach(json ${saves})
  get_filename_component(save ${json} NAME_WLE)
  execute_process(COMMAND ${CHIMERA} save pack ${json} ${DATA_DIR}/${save} RESULT_VARIABLE packed)
  if(NOT packed EQUAL 0)
    message(FATAL_ERROR "cannot pack ${json} into ${DATA_DIR}/${save}")
  endif()
endforeach()
execute_process(COMMAND ${CHIMERA} --data-dir ${DATA_DIR} --seed 1 script ${SCRIPT} --trace
                RESULT_VARIABLE played)
if(NOT played EQUAL 0)
  message(FATAL_ERROR "${SCRIPT} did not hold (exit ${played})")
endif()
if(PEER)
  set(save ${DATA_DIR}/chimera.sav)
  if(NOT EXISTS ${save})
    message(FATAL_ERROR "${SCRIPT} left no save file ${save}")
  endif()
  execute_process(COMMAND ${PEER}/peer read ${save} OUTPUT_FILE ${DATA_DIR}/peer.json
                  RESULT_VARIABLE peer_read)
  execute_process(COMMAND ${CHIMERA} save dump ${save} OUTPUT_FILE ${DATA_DIR}/ours.json
                  RESULT_VARIABLE dumped)
  if(NOT peer_read EQUAL 0 OR NOT dumped EQUAL 0)
    message(FATAL_ERROR "the save file of ${SCRIPT} does not read (peer ${peer_read}, ours ${dumped})")
  endif()
  execute_process(COMMAND ${PEER}/same ${DATA_DIR}/peer.json ${DATA_DIR}/ours.json
                  RESULT_VARIABLE same)
  if(NOT same EQUAL 0)
    message(FATAL_ERROR "the peer reads the save file of ${SCRIPT} otherwise than we do")
  endif()
endif()
