# Copies the lines of INPUT between the markers "<!-- user part -->" and
# "<!-- end of user part -->" to OUTPUT: the README a release carries.
file(READ ${INPUT} text)
string(FIND "${text}" "<!-- user part -->" begin)
string(FIND "${text}" "<!-- end of user part -->" end)
if(begin EQUAL -1 OR end LESS begin)
    message(FATAL_ERROR "${INPUT} has no user part between its markers")
endif()
string(LENGTH "<!-- user part -->\n" marker)
math(EXPR begin "${begin} + ${marker}")
math(EXPR length "${end} - ${begin}")
string(SUBSTRING "${text}" ${begin} ${length} part)
file(WRITE ${OUTPUT} "${part}")
