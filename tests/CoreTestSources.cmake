# The GoogleTest suites of the settlement core and of the window's and the
# shell's toolkit-free rules. Both builds run them: natively on Linux
# (tests/CMakeLists.txt) and cross-built for Windows under Wine
# (tests/win32/CMakeLists.txt), where a 32-bit long or another C run-time
# would show.
set(RILO_CORE_TEST_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/CalcSettlementTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CalculatorFormTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CaseTables.h
    ${CMAKE_CURRENT_LIST_DIR}/CaseTablesTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/LargeLossNoticeTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PaymentTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ShellRulesTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TextToIntTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TooltipRuleTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/WindowRulesTest.cpp
)
# The tables of cases that every program's window runs (CaseTables.h).
set(RILO_CASES ${CMAKE_CURRENT_LIST_DIR}/cases)
