/*
 * Passes both event forms to the metrics SDK instance current at the call, without turning
 * parameter values into text.
 */
#include "statistics/MetricsHandler.h"

#include "sdk/metrics/MetricsSdk.h"

namespace Statistics {

void MetricsHandler::ReportEvent(const std::string& message) {
    sdk::MetricsSdk::Instance().ReportEvent(message);
}

void MetricsHandler::ReportEvent(const std::string& message, const engine::VariantMap& parameters) {
    sdk::MetricsSdk::Instance().ReportEvent(message, parameters);
}

}  // namespace Statistics
