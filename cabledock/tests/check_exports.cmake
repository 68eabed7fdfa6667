# The library's dynamic symbols are its thirteen C++ functions, the same
# thirteen for C (and the type information std::function needs for the C++
# parameter types); nothing of the serial layer or of the insides leaks.
execute_process(COMMAND ${NM} -D --defined-only --demangle ${LIBRARY}
                OUTPUT_VARIABLE symbols RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "nm failed on ${LIBRARY}")
endif()
string(REPLACE "\n" ";" lines "${symbols}")
set(functions "")
foreach(line IN LISTS lines)
    if(line STREQUAL "" OR line MATCHES " typeinfo ")
        continue()
    endif()
    if(NOT line MATCHES "^[0-9a-f]+ [A-Za-z] (tsl_cabledock::[A-Za-z]+\\(|cabledock_[a-z_]+$)")
        message(FATAL_ERROR "exported but not part of the contract: ${line}")
    endif()
    string(REGEX REPLACE "\\($" "" function "${CMAKE_MATCH_1}")
    list(APPEND functions ${function})
endforeach()
list(SORT functions)
set(expected
    cabledock_change_port cabledock_default_configuration cabledock_get_all_details
    cabledock_get_configuration cabledock_get_details cabledock_identify_cable
    cabledock_register_for_admin_status cabledock_register_for_connection_updates
    cabledock_set_message_notifier cabledock_set_non_volatile_configuration
    cabledock_set_volatile_configuration cabledock_unregister_for_admin_status
    cabledock_unregister_for_connection_updates
    tsl_cabledock::ChangePort tsl_cabledock::DefaultConfiguration tsl_cabledock::GetAllDetails
    tsl_cabledock::GetConfiguration tsl_cabledock::GetDetails tsl_cabledock::IdentifyCable
    tsl_cabledock::RegisterForAdminStatus tsl_cabledock::RegisterForConnectionUpdates
    tsl_cabledock::SetMessageNotifier tsl_cabledock::SetNonVolatileConfiguration
    tsl_cabledock::SetVolatileConfiguration tsl_cabledock::UnregisterForAdminStatus
    tsl_cabledock::UnregisterForConnectionUpdates)
if(NOT functions STREQUAL expected)
    message(FATAL_ERROR "exports: ${functions}\nexpected: ${expected}")
endif()
