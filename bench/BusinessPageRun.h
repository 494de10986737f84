#pragma once

namespace shell { class TMainOrvane; }
namespace datamodule { class TDMOrvane; }

namespace program {

// In the child (Orvane started): the business page opened on the customers with about 50
// business records (tlbCust moved there with the page shown and painted), then stepping from
// one business record to the next with its items following; each beside the statements the
// page needs run raw on the same connection. Prints "key=value" lines.
void measureBusinessPage(shell::TMainOrvane &main, datamodule::TDMOrvane &dm);

} // namespace program
