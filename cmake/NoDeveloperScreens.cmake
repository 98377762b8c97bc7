# Fails the build when the game binary holds a developer screen: their scene names must not be in it.
if(NOT EXISTS "${BINARY}")
  message(FATAL_ERROR "no binary to check: ${BINARY}")
endif()
file(STRINGS "${BINARY}" found REGEX "TestXMLURL|testlevels")
if(found)
  message(FATAL_ERROR "${BINARY} holds a developer screen (${found}); build it with MATCH3_DEVELOPER off")
endif()
