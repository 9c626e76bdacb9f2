#include "VtkContour.h"

#include <vtkFloatArray.h>
#include <vtkFlyingEdges3D.h>
#include <vtkImageData.h>
#include <vtkMarchingCubes.h>
#include <vtkNew.h>
#include <vtkPointData.h>
#include <vtkPolyData.h>
#include <vtkSMPTools.h>

namespace zt::bench {

struct VtkContour::Impl {
    vtkNew<vtkImageData> image;
    vtkNew<vtkFloatArray> scalars;
    vtkNew<vtkFlyingEdges3D> flying;
    vtkNew<vtkMarchingCubes> marching;
};

VtkContour::VtkContour(const float* values, int nx, int ny, int nz, const double origin[3],
                       const double spacing[3])
    : impl_(new Impl) {
    impl_->image->SetDimensions(nx, ny, nz);
    impl_->image->SetOrigin(origin[0], origin[1], origin[2]);
    impl_->image->SetSpacing(spacing[0], spacing[1], spacing[2]);
    impl_->scalars->SetNumberOfComponents(1);
    impl_->scalars->SetArray(const_cast<float*>(values), vtkIdType(nx) * ny * nz, 1);
    impl_->image->GetPointData()->SetScalars(impl_->scalars);
    impl_->flying->SetInputData(impl_->image);
    impl_->flying->ComputeNormalsOff();
    impl_->flying->ComputeGradientsOff();
    impl_->flying->ComputeScalarsOff();
    impl_->marching->SetInputData(impl_->image);
    impl_->marching->ComputeNormalsOff();
    impl_->marching->ComputeGradientsOff();
    impl_->marching->ComputeScalarsOff();
}

VtkContour::~VtkContour() { delete impl_; }

long long VtkContour::FlyingEdges(float value, int threads) {
    vtkSMPTools::Initialize(threads);
    impl_->flying->SetValue(0, value);
    impl_->flying->Modified();
    impl_->flying->Update();
    return impl_->flying->GetOutput()->GetNumberOfCells();
}

long long VtkContour::MarchingCubes(float value, int threads) {
    vtkSMPTools::Initialize(threads);
    impl_->marching->SetValue(0, value);
    impl_->marching->Modified();
    impl_->marching->Update();
    return impl_->marching->GetOutput()->GetNumberOfCells();
}

const char* VtkContour::Backend() { return vtkSMPTools::GetBackend(); }

}  // namespace zt::bench
