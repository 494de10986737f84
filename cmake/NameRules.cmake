# The name rules in platform/system/names: the readings table is generated at build time from
# the Unihan data of Debian's unicode-data package by a small host tool; OpenCC turns
# traditional characters into simplified ones and libphonenumber reads phone numbers.
find_package(BZip2 REQUIRED)
pkg_check_modules(OPENCC REQUIRED IMPORTED_TARGET opencc)
find_library(PHONENUMBER_LIBRARY phonenumber REQUIRED)
# its headers inline protobuf accessors
pkg_check_modules(PROTOBUF REQUIRED IMPORTED_TARGET protobuf)
set(CRM_UNIHAN_READINGS /usr/share/unicode/Unihan_Readings.txt.bz2 CACHE FILEPATH
  "Unihan_Readings.txt (or .bz2) the pinyin readings are generated from")

add_executable(crm_unihan_readings ${CMAKE_SOURCE_DIR}/tools/unihan-readings/main.cpp)
target_link_libraries(crm_unihan_readings PRIVATE Qt6::Core BZip2::BZip2)

set(_table ${CMAKE_BINARY_DIR}/generated/ReadingTableData.cpp)
file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/generated)
add_custom_command(OUTPUT ${_table}
  COMMAND crm_unihan_readings ${CRM_UNIHAN_READINGS} ${_table}
  DEPENDS crm_unihan_readings ${CRM_UNIHAN_READINGS}
  COMMENT "Generating the pinyin readings table from Unihan" VERBATIM)
target_sources(crm_platform_core PRIVATE ${_table})
# PRIVATE: the headers of names/ include none of these, so the layers above keep their compile lines
target_link_libraries(crm_platform_core PRIVATE PkgConfig::OPENCC ${PHONENUMBER_LIBRARY} PkgConfig::PROTOBUF)
