# What a release holds, for `cmake --install` and scripts/package: the program and its FILE
# library side by side (the program finds the library beside itself), and the part of the
# README written for people who install.
install(TARGETS Setup RUNTIME DESTINATION .)
install(TARGETS FILE LIBRARY DESTINATION . RUNTIME DESTINATION .)
# The accessibility plugin, which Setup loads from its own folder where a bus is announced.
if(TARGET SetupAtk)
    install(TARGETS SetupAtk LIBRARY DESTINATION .)
endif()

set(readme_user_part ${CMAKE_BINARY_DIR}/release/README.md)
add_custom_command(OUTPUT ${readme_user_part}
    COMMAND ${CMAKE_COMMAND} -DINPUT=${CMAKE_SOURCE_DIR}/README.md -DOUTPUT=${readme_user_part}
            -P ${CMAKE_SOURCE_DIR}/cmake/ReadmeUserPart.cmake
    DEPENDS ${CMAKE_SOURCE_DIR}/README.md ${CMAKE_SOURCE_DIR}/cmake/ReadmeUserPart.cmake
    VERBATIM)
add_custom_target(readme_user_part ALL DEPENDS ${readme_user_part})
install(FILES ${readme_user_part} DESTINATION .)
