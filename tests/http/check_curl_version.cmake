# cmake -DVERSION=V -P check_curl_version.cmake: the configuration's check
# of libcurl version V.
include(${CMAKE_CURRENT_LIST_DIR}/../../cmake/KovrinCurlVersion.cmake)
kovrin_check_curl_version(${VERSION})
