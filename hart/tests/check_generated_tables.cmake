# Regenerates the reference tables from the CSV files and compares them with
# the checked-in source; the CSV copies must match the shared reference data
# when that is beside the checkout.
execute_process(COMMAND ${PYTHON} ${SCRIPT} --data ${DATA} --output ${OUT} RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "the generator failed (${status})")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${OUT} ${EXPECTED} RESULT_VARIABLE differ)
if(NOT differ EQUAL 0)
    message(FATAL_ERROR "${EXPECTED} is not what the generator makes of ${DATA}: run it again")
endif()
foreach(table hart_manufacturers.csv hart_units.csv)
    if(EXISTS ${SHARED}/${table})
        execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${DATA}/${table} ${SHARED}/${table}
                        RESULT_VARIABLE differ)
        if(NOT differ EQUAL 0)
            message(FATAL_ERROR "${DATA}/${table} differs from ${SHARED}/${table}")
        endif()
    else()
        message(STATUS "${SHARED}/${table} is not there; the copy is compared with nothing")
    endif()
endforeach()
