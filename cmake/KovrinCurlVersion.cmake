# The oldest libcurl the backend (http/CurlInternetClient.cpp) runs on:
# CURLOPT_PROTOCOLS_STR came with 7.85.0, CURLOPT_PREREQFUNCTION with
# 7.80.0, curl_multi_poll with 7.66.0.
set(KOVRIN_CURL_MINIMUM 7.85.0)

# kovrin_check_curl_version(VERSION) stops the configuration with one line
# when VERSION is older than that.
function(kovrin_check_curl_version version)
    if(version VERSION_LESS KOVRIN_CURL_MINIMUM)
        message(FATAL_ERROR "libcurl ${version} is too old: the HTTP backend needs libcurl "
                            "${KOVRIN_CURL_MINIMUM} or later (CURLOPT_PROTOCOLS_STR); install "
                            "libcurl4-openssl-dev from Debian 12 or later")
    endif()
endfunction()
