#pragma once

#include "cameras/camera_table.h"

#include <string>

namespace netlark {

// The whole camera table written out, in table order, for people and for
// programs. A serial is whatever bytes the camera sent; like the window, the
// writers read them as Latin-1 (each byte the character of the same code)
// and write UTF-8.

/// Aligned columns under a header line: Serial, MAC, Family, IP (with its web
/// port as the list shows it), Gateway, Mask, DNS. Control characters of a
/// serial, which a terminal would act on, show as '?'. Lines end with LF.
std::string listingTable(const CameraTable& table);

/// CSV (RFC 4180) with the header
/// serial,mac,family,ip,web_port,gateway,mask,dns,carried_address,carried_port
/// `ip` is the bare address; `web_port` is the Linux web port (80 unless the
/// list shows another) and empty for VxWorks, as is `carried_port`. A field
/// holding a comma, quote or line end is quoted. Lines end with CRLF, as the
/// RFC and spreadsheets expect; the apply file reader takes either.
std::string listingCsv(const CameraTable& table);

/// A JSON array of one object per camera with the keys of listingCsv();
/// `web_port` and `carried_port` are numbers, or null where the CSV field is
/// empty. Control characters are escaped as \u00XX.
std::string listingJson(const CameraTable& table);

/// One camera as an object of listingJson(), on one line.
std::string cameraJson(const Camera& camera);

} // namespace netlark
