# Runs one play script in a fresh data folder.
file(REMOVE_RECURSE ${DIR})
file(MAKE_DIRECTORY ${DIR}/data ${DIR}/shots)
execute_process(COMMAND ${EXE} --headless --seed 1 --data-dir ${DIR}/data --screenshot-dir ${DIR}/shots
                        --script ${SCRIPT}
                RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
    message(FATAL_ERROR "play script ${SCRIPT} failed (exit ${rc})")
endif()
