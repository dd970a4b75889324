/*
 * Asks libosmium's registration flags for four file formats and two compressions, and answers true
 * only when all are set.
 */
#include "tools/citybake/ExtractFormats.h"

#include <osmium/io/any_input.hpp>

namespace citybake {

bool ExtractFormatsRegistered() {
    using namespace osmium::io::detail;
    return get_registered_pbf_parser() && get_registered_o5m_parser() && get_registered_xml_parser() &&
           get_registered_opl_parser() && get_registered_gzip_compression() && get_registered_bzip2_compression();
}

}  // namespace citybake
