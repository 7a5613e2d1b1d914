# Boost::headers for a cross build: the build machine's boost headers
# (Debian's libboost-dev) through a folder of their own, so that the cross
# compiler sees boost and no other header of the build machine.
set(KOVRIN_BOOST_ROOT /usr/include/boost)
if(NOT EXISTS ${KOVRIN_BOOST_ROOT}/version.hpp)
    message(FATAL_ERROR "boost headers not found: install the Debian package libboost-dev "
                        "(tools/install-deps.sh installs all the project needs)")
endif()
set(KOVRIN_BOOST_INCLUDE ${PROJECT_BINARY_DIR}/boost-include)
file(MAKE_DIRECTORY ${KOVRIN_BOOST_INCLUDE})
file(CREATE_LINK ${KOVRIN_BOOST_ROOT} ${KOVRIN_BOOST_INCLUDE}/boost SYMBOLIC)
add_library(Boost::headers INTERFACE IMPORTED)
set_target_properties(Boost::headers PROPERTIES
    INTERFACE_INCLUDE_DIRECTORIES ${KOVRIN_BOOST_INCLUDE}
    INTERFACE_SYSTEM_INCLUDE_DIRECTORIES ${KOVRIN_BOOST_INCLUDE})
