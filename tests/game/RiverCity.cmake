# A small city of our own on a wide river, for the map service to bake: an
# OpenStreetMap extract (DIR/riverton.osm), its city description
# (DIR/riverton.json) and DIR/mapservice.sh, which starts MAP_SERVICE on this
# city alone. Neither packaged city has a river that keeps deep water (the
# Rhine in Liechtenstein's extract is at most about 120 m wide, and deep water
# lies 125 m inside the shore there), so the flood event plays here.
#
# Geometry in thousandths of a world unit (a zoom-14 tile is 4 units), x east
# and y north of the district's south-west corner: one square district
# 10 x 10 units; the river runs west to east through its middle, 1.6 units
# wide, its banks zigzagging 0.3 units every half unit, and reaches 8 units
# beyond the district on both sides, so its line starts outside the map. Five
# quay streets follow each bank within half a unit of it (the barriers stand
# where roads pass beside the water); a street grid every half unit fills the
# rest, two bridges join the banks and two roads lead out of the map. A mild
# climate: no snow holds the squads at their stations.
file(REMOVE_RECURSE "${DIR}")
file(MAKE_DIRECTORY "${DIR}")

# Degrees in units of 1e-7: the corner, and one unit east and north at 47 N.
set(lon0 104837036)
set(lat0 469800000)

function(degrees value out)
  math(EXPR whole "${value} / 10000000")
  math(EXPR frac "${value} % 10000000")
  string(LENGTH "${frac}" n)
  while(n LESS 7)
    set(frac "0${frac}")
    math(EXPR n "${n} + 1")
  endwhile()
  set(${out} "${whole}.${frac}" PARENT_SCOPE)
endfunction()

set(nodes "")
set(ways "")
set(next_id 1)
# Appends a node at (x, y) and sets OUT to its id.
macro(add_node x y out)
  math(EXPR _lon "${lon0} + (${x}) * 54931641 / 1000000")
  math(EXPR _lat "${lat0} + (${y}) * 37470 / 1000")
  degrees(${_lon} _lon)
  degrees(${_lat} _lat)
  string(APPEND nodes "  <node id=\"${next_id}\" version=\"1\" lat=\"${_lat}\" lon=\"${_lon}\"/>\n")
  set(${out} ${next_id})
  math(EXPR next_id "${next_id} + 1")
endmacro()
# Appends a way over the node ids REFS with the tags TAGS ("k=v;k=v").
macro(add_way refs tags)
  string(APPEND ways "  <way id=\"${next_id}\" version=\"1\">\n")
  foreach(_r ${refs})
    string(APPEND ways "    <nd ref=\"${_r}\"/>\n")
  endforeach()
  string(REPLACE ";" "|" _tags "${tags}")
  string(REPLACE "," ";" _tags "${_tags}")
  foreach(_t ${_tags})
    string(REGEX MATCH "^([^=]+)=(.*)$" _m "${_t}")
    string(APPEND ways "    <tag k=\"${CMAKE_MATCH_1}\" v=\"${CMAKE_MATCH_2}\"/>\n")
  endforeach()
  string(APPEND ways "  </way>\n")
  set(last_way ${next_id})
  math(EXPR next_id "${next_id} + 1")
endmacro()

# The banks' zigzag at x (a multiple of 50): 0, +300, 0, -300 at every 500.
function(zigzag x out)
  math(EXPR a "(${x} + 8000) / 500")
  math(EXPR t "(${x} + 8000) % 500")
  math(EXPR pa "${a} % 4")
  math(EXPR pb "(${a} + 1) % 4")
  set(z0 0)
  set(z1 300)
  set(z2 0)
  set(z3 -300)
  math(EXPR z "${z${pa}} + (${z${pb}} - ${z${pa}}) * ${t} / 500")
  set(${out} ${z} PARENT_SCOPE)
endfunction()

# The district's boundary.
add_node(0 0 c0)
add_node(10000 0 c1)
add_node(10000 10000 c2)
add_node(0 10000 c3)
add_way("${c0};${c1};${c2};${c3};${c0}" "")
set(boundary_way ${last_way})

# The river: its water area and its named line, flowing east.
set(south_bank "")
set(north_bank "")
set(line "")
foreach(x RANGE -8000 18000 500)
  zigzag(${x} z)
  math(EXPR ys "4200 + ${z}")
  math(EXPR yn "5800 + ${z}")
  math(EXPR yc "5000 + ${z}")
  add_node(${x} ${ys} id)
  list(APPEND south_bank ${id})
  add_node(${x} ${yn} id)
  list(PREPEND north_bank ${id})
  add_node(${x} ${yc} id)
  list(APPEND line ${id})
endforeach()
list(GET south_bank 0 first)
add_way("${south_bank};${north_bank};${first}" "natural=water,water=river,name=Long River")
add_way("${line}" "waterway=river,name=Long River")

# The quay streets: quay_S_d_x and quay_N_d_x hold their node ids.
foreach(side S N)
  foreach(d 50 150 250 350 450)
    set(refs "")
    foreach(x RANGE 250 9750 50)
      zigzag(${x} z)
      if(side STREQUAL "S")
        math(EXPR y "4200 + ${z} - ${d}")
      else()
        math(EXPR y "5800 + ${z} + ${d}")
      endif()
      add_node(${x} ${y} id)
      set(quay_${side}_${d}_${x} ${id})
      list(APPEND refs ${id})
    endforeach()
    add_way("${refs}" "highway=residential,name=Quay ${side}${d}")
  endforeach()
endforeach()

# The street grid: grid_k_y at x = 250 + 500 k.
set(rows_south 250 750 1250 1750 2250 2750 3250)
set(rows_north 6750 7250 7750 8250 8750 9250 9750)
foreach(k RANGE 0 19)
  math(EXPR x "250 + 500 * ${k}")
  foreach(y ${rows_south} ${rows_north})
    add_node(${x} ${y} id)
    set(grid_${k}_${y} ${id})
  endforeach()
endforeach()
foreach(y ${rows_south} ${rows_north})
  set(refs "")
  foreach(k RANGE 0 19)
    list(APPEND refs ${grid_${k}_${y}})
  endforeach()
  add_way("${refs}" "highway=residential,name=Street ${y}")
endforeach()
foreach(k RANGE 0 19)
  math(EXPR x "250 + 500 * ${k}")
  set(refs "")
  foreach(y ${rows_south})
    list(APPEND refs ${grid_${k}_${y}})
  endforeach()
  foreach(d 450 350 250 150 50)
    list(APPEND refs ${quay_S_${d}_${x}})
  endforeach()
  add_way("${refs}" "highway=residential,name=Avenue S${k}")
  set(refs "")
  foreach(d 50 150 250 350 450)
    list(APPEND refs ${quay_N_${d}_${x}})
  endforeach()
  foreach(y ${rows_north})
    list(APPEND refs ${grid_${k}_${y}})
  endforeach()
  add_way("${refs}" "highway=residential,name=Avenue N${k}")
endforeach()
foreach(x 2750 7250)
  add_way("${quay_S_50_${x}};${quay_N_50_${x}}" "highway=secondary,bridge=yes,name=Bridge ${x}")
endforeach()
# Two roads out of the map, west and east.
add_node(-8000 2250 west)
add_way("${west};${grid_0_2250}" "highway=secondary,name=West Road")
add_node(18000 8250 east)
add_way("${grid_19_8250};${east}" "highway=secondary,name=East Road")

# A small building in every block; the stations are buildings of their own.
set(stations_2000_2000 "amenity=police,name=South Police")
set(stations_8000_2000 "amenity=fire_station,name=South Fire Station")
set(stations_5000_1000 "amenity=hospital,name=South Hospital")
set(stations_2000_8000 "amenity=police,name=North Police")
set(stations_8000_8000 "amenity=fire_station,name=North Fire Station")
set(stations_5000_9000 "amenity=hospital,name=North Hospital")
foreach(cy 500 1000 1500 2000 2500 3000 7000 7500 8000 8500 9000 9500)
  foreach(cx RANGE 500 9500 500)
    math(EXPR x0 "${cx} - 100")
    math(EXPR x1 "${cx} + 100")
    math(EXPR y0 "${cy} - 100")
    math(EXPR y1 "${cy} + 100")
    add_node(${x0} ${y0} b0)
    add_node(${x1} ${y0} b1)
    add_node(${x1} ${y1} b2)
    add_node(${x0} ${y1} b3)
    set(tags "building=yes")
    if(DEFINED stations_${cx}_${cy})
      set(tags "building=yes,${stations_${cx}_${cy}}")
    endif()
    add_way("${b0};${b1};${b2};${b3};${b0}" "${tags}")
  endforeach()
endforeach()

add_node(5000 2000 town)
string(REGEX REPLACE "(<node id=\"${town}\"[^/]*)/>" "\\1>\n    <tag k=\"place\" v=\"town\"/>\n    <tag k=\"name\" v=\"Riverton\"/>\n    <tag k=\"population\" v=\"8000\"/>\n  </node>" nodes "${nodes}")

math(EXPR v "${lon0} - 9000 * 54931641 / 1000000")
degrees(${v} minlon)
math(EXPR v "${lon0} + 19000 * 54931641 / 1000000")
degrees(${v} maxlon)
math(EXPR v "${lat0} - 5000 * 37470 / 1000")
degrees(${v} minlat)
math(EXPR v "${lat0} + 15000 * 37470 / 1000")
degrees(${v} maxlat)
set(relation "  <relation id=\"1\" version=\"1\">\n    <member type=\"way\" ref=\"${boundary_way}\" role=\"outer\"/>\n")
string(APPEND relation "    <tag k=\"type\" v=\"boundary\"/>\n    <tag k=\"boundary\" v=\"administrative\"/>\n")
string(APPEND relation "    <tag k=\"admin_level\" v=\"8\"/>\n    <tag k=\"name\" v=\"Riverton\"/>\n")
string(APPEND relation "    <tag k=\"population\" v=\"8000\"/>\n  </relation>\n")
file(WRITE "${DIR}/riverton.osm"
     "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<osm version=\"0.6\" generator=\"RiverCity.cmake\">\n"
     "  <bounds minlat=\"${minlat}\" minlon=\"${minlon}\" maxlat=\"${maxlat}\" maxlon=\"${maxlon}\"/>\n"
     "${nodes}${ways}${relation}</osm>\n")

file(WRITE "${DIR}/riverton.json" [=[
{
  "file": "riverton",
  "name": "Riverton",
  "extract": "riverton.osm",
  "isoCode": "AT",
  "country": "Austria",
  "region": "Tyrol",
  "currency": "EUR",
  "adminLevels": ["8"],
  "gridResolution": 32,
  "climate": {
    "temperature": {
      "absMax": [21, 22, 24, 26, 29, 33, 35, 35, 32, 28, 24, 21],
      "avgMax": [12.5, 12.9, 14.6, 16.7, 20.2, 23.8, 26.6, 26.9, 24.0, 20.6, 16.5, 13.6],
      "avg": [10.2, 10.6, 12.3, 14.4, 17.9, 21.5, 24.4, 24.6, 21.7, 18.3, 14.2, 11.3],
      "avgMin": [8.0, 8.2, 9.9, 12.0, 15.5, 19.1, 22.1, 22.3, 19.4, 16.1, 11.9, 9.1],
      "absMin": [-3, -3, 0, 3, 6, 11, 14, 14, 10, 6, 2, -1],
      "dailyAmp": [4.5, 4.7, 4.7, 4.7, 4.7, 4.7, 4.5, 4.6, 4.6, 4.5, 4.6, 4.5],
      "frostDays": [1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0]
    },
    "precipitation": {
      "maxP": [180, 140, 130, 140, 120, 80, 60, 90, 160, 240, 260, 200],
      "normP": [68, 52, 50, 58, 46, 26, 14, 26, 57, 94, 106, 77],
      "minP": [5, 3, 4, 8, 5, 1, 0, 1, 4, 10, 15, 8],
      "wetDays": [7, 5, 6, 6, 6, 3, 2, 3, 4, 7, 7, 6]
    },
    "windSpeed": [3.2, 3.3, 3.4, 3.4, 3.2, 3.0, 2.9, 2.9, 2.9, 3.0, 3.1, 3.2],
    "clouds": [50, 48, 50, 52, 47, 35, 25, 30, 40, 50, 55, 52]
  },
  "races": {"white": 92, "afam": 2, "asian": 6},
  "countryIncidents": [],
  "districts": {"Riverton": {"population": 8000}},
  "initialDistrict": "Riverton"
}
]=])

file(WRITE "${DIR}/mapservice.sh" "#!/bin/sh\nexec \"${MAP_SERVICE}\" --city \"${DIR}/riverton.json\" \"$@\"\n")
file(CHMOD "${DIR}/mapservice.sh" PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE)
