# Runs one play script in a fresh data folder.
file(REMOVE_RECURSE ${DIR})
file(MAKE_DIRECTORY ${DIR}/data ${DIR}/shots)
# A script can start from saved files: a folder beside it named like it, ending in .data.
get_filename_component(script_dir ${SCRIPT} DIRECTORY)
get_filename_component(script_name ${SCRIPT} NAME_WE)
if(IS_DIRECTORY ${script_dir}/${script_name}.data)
    file(COPY ${script_dir}/${script_name}.data/ DESTINATION ${DIR}/data)
endif()
# Every script runs beside the test server: with the switches of NAME.server when that file exists,
# else against a loopback address where nothing listens.
set(server_args)
if(EXISTS ${script_dir}/${script_name}.server)
    set(server_args --switches ${script_dir}/${script_name}.server --log ${DIR}/server-requests.log)
endif()
# A script whose save holds timed jobs names the device clock's start in NAME.clock (seconds).
set(clock_args)
if(EXISTS ${script_dir}/${script_name}.clock)
    file(STRINGS ${script_dir}/${script_name}.clock clock LIMIT_COUNT 1)
    set(clock_args --device-start ${clock})
endif()
execute_process(COMMAND ${WITH_SERVER} --server ${SERVER} --certs ${CERTS} ${server_args} --
                        ${EXE} --headless --seed 1 --data-dir ${DIR}/data --screenshot-dir ${DIR}/shots
                        --script ${SCRIPT} ${clock_args}
                RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
    message(FATAL_ERROR "play script ${SCRIPT} failed (exit ${rc})")
endif()
