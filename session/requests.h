#pragma once

#include "cameras/camera_row.h"
#include "cameras/change_request.h"
#include "protocol/addresses.h"
#include "session/batch_run.h"

namespace netlark {

class RequestSender;

/// Sends the two discovery requests of a scan out of every adapter: the
/// Linux one first, built for the MAC of each adapter it leaves through
/// (`fallbackMac` where an adapter has none), then the VxWorks one. False
/// when one could not leave; the second is not tried when the first failed.
bool sendDiscoveryRequests(RequestSender& sender, const MacAddress& fallbackMac);

/// Sends the change request for `camera`, built from `form`, through
/// `adapter`, the adapter the camera was heard on (see
/// RequestSender::sendThroughAdapter). `form` must pass changeRefusal().
bool sendChangeRequest(RequestSender& sender, const CameraRow& camera, const ConfigFormValues& form,
                       unsigned adapter, const MacAddress& fallbackMac);

/// Sends a batch job's change request through the adapter its camera was
/// heard on.
bool sendBatchChange(RequestSender& sender, const BatchJob& job, const MacAddress& fallbackMac);

} // namespace netlark
