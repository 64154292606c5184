# The program's own source files, relative to SOURCE_DIR, in `sources`: what the source checks read.
file(GLOB_RECURSE sources RELATIVE "${SOURCE_DIR}"
     "${SOURCE_DIR}/core/*.h" "${SOURCE_DIR}/core/*.cpp"
     "${SOURCE_DIR}/platform/*.h" "${SOURCE_DIR}/platform/*.cpp"
     "${SOURCE_DIR}/details/*.h" "${SOURCE_DIR}/details/*.cpp"
     "${SOURCE_DIR}/clientfile/*.h" "${SOURCE_DIR}/clientfile/*.cpp"
     "${SOURCE_DIR}/output/*.h" "${SOURCE_DIR}/output/*.cpp"
     "${SOURCE_DIR}/calculators/*.h" "${SOURCE_DIR}/calculators/*.cpp"
     "${SOURCE_DIR}/analyses/*.h" "${SOURCE_DIR}/analyses/*.cpp"
     "${SOURCE_DIR}/quotes/*.h" "${SOURCE_DIR}/quotes/*.cpp"
     "${SOURCE_DIR}/shell/*.h" "${SOURCE_DIR}/shell/*.cpp")
