// The OLE DB services settings the program offers: texts and "OLEDB_Services" values, paired
// by position. The services editor's radio items are these texts in this order.
#pragma once

#include <cstddef>
#include <cstdint>

constexpr std::size_t ServiceCount = 6;

constexpr const char* ServiceTexts[ServiceCount] = {
    "All Services",
    "All services except pooling",
    "All services except pooling and auto-enlistment",
    "All services except client cursor",
    "All services except client cursor and pooling",
    "No services",
};

constexpr std::int32_t ServiceValues[ServiceCount] = {-1, -2, -4, -5, -6, 0};
