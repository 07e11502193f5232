# Fails unless CATALOGUE translates every text of TEMPLATE (msgcmp counts an
# untranslated or fuzzy text as missing) and msgfmt finds it well formed:
# the same placeholders as the English text, one "&" at most.
execute_process(COMMAND ${MSGCMP} ${CATALOGUE} ${TEMPLATE} RESULT_VARIABLE missing)
execute_process(COMMAND ${MSGFMT} --check --check-accelerators=& --statistics --output-file=/dev/null ${CATALOGUE}
                RESULT_VARIABLE malformed ERROR_VARIABLE statistics)
message(STATUS "${statistics}")
if(missing OR malformed OR statistics MATCHES "untranslated|fuzzy")
    message(FATAL_ERROR "${CATALOGUE} is incomplete or malformed")
endif()
