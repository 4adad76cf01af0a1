# Build settings: one cache variable each, written into a generated header.
# At run time VINDEMARK_<NAME> in the environment overrides any of them.
set(_vindemark_settings
  APP_GROUP           "group.com.velpora.vindemark"
  URL_SCHEME          "velvinda"
  OWM_SCHEME          "https"
  OWM_HOST            "api.openweathermap.org"
  OWM_API_KEY         ""
  OWM_NAME            "OpenWeatherMap"
  YAHOO_SCHEME        "https"
  YAHOO_HOST          "query.yahooapis.com"
  WWO_SCHEME          "https"
  WWO_HOST            "api.worldweatheronline.com"
  WWO_API_KEY         ""
  GEOCODER_SCHEME     "https"
  GEOCODER_HOST       "nominatim.openstreetmap.org"
  WIKI_URL_EN         "https://en.m.wikipedia.org/wiki/Barometer"
  WIKI_URL_IT         "https://it.m.wikipedia.org/wiki/Barometro"
  WIKI_URL_DE         "https://de.m.wikipedia.org/wiki/Barometer"
  WIKI_URL_ES         "https://es.m.wikipedia.org/wiki/Bar%C3%B3metro"
  SUPPORT_URL_IT      "https://vindemark.example.org/it/support?app=${PROJECT_NAME}"
  SUPPORT_URL_EN      "https://vindemark.example.org/en/support?app=${PROJECT_NAME}"
  STORE_RATE_URL      ""
  WEB_URL             "https://vindemark.example.org"
  STORE_APPS_URL      ""
  APPSTREAM_ID        "com.velpora.vindemark"
  IIO_ROOT            "/sys/bus/iio/devices"
)

set(VINDEMARK_BUILD_SETTING_ROWS "")
list(LENGTH _vindemark_settings _count)
math(EXPR _last "${_count} - 1")
foreach(_i RANGE 0 ${_last} 2)
  math(EXPR _j "${_i} + 1")
  list(GET _vindemark_settings ${_i} _name)
  list(GET _vindemark_settings ${_j} _default)
  set(VINDEMARK_${_name} "${_default}" CACHE STRING "Build setting ${_name}")
  string(APPEND VINDEMARK_BUILD_SETTING_ROWS
    "    {u\"${_name}\", u\"${VINDEMARK_${_name}}\"},\n")
endforeach()

configure_file(${CMAKE_CURRENT_LIST_DIR}/BuildSettingsDefaults.h.in
               ${CMAKE_BINARY_DIR}/generated/BuildSettingsDefaults.h @ONLY)
